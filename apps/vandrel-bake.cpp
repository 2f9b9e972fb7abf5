/*
 * Bakes the art of an assets folder into an output folder, or draws one sheet of pictures when
 * --sheet is given; a run does one or the other. Each option is bound to a variable that already
 * holds its default, so parsing changes only what the command line names. An exception that leaves
 * the body ends in main's own handler, which prints it and returns 1.
 */
#include "bake/sheet.hpp"
#include "platform/desktop/paths.hpp"

#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv) try {
    using namespace vandrel::bake;

    std::string assets = (vandrel::program_folder() / "assets").string();
    std::string out = (vandrel::program_folder() / "art").string();
    std::vector<std::string> sheet;
    SheetOptions options;

    CLI::App app("Turns Vandrel's drawings and clips into what the game loads.", "vandrel-bake");
    app.add_option("--assets", assets, "The folder with art/ and tiles.toml");
    app.add_option("--out", out, "Where the baked art goes");
    // With expected(2), sheet is either empty or holds both words, so sheet[0] and sheet[1] need
    // no check later.
    app.add_option("--sheet", sheet, "Draw the pictures of a clip, or the drawings of an SVG file, side by side")
        ->expected(2)
        ->type_name("CLIP OUT.png");
    app.add_option("--from", options.from, "The sheet's first picture")->check(CLI::PositiveNumber);
    app.add_option("--to", options.to, "Its last picture");
    app.add_option("--every", options.every, "Take every Nth picture")->check(CLI::PositiveNumber);
    app.add_option("--ticks", options.ticks, "Let each picture's children play for N ticks first");
    app.add_option("--scale", options.scale, "Pixels a point");
    app.add_option("--look", options.looks, "LOOK=PICTURE");
    app.add_option("--background", options.background, "A colour such as #f0dcb0");
    app.add_flag("--shapes", options.shapes, "Mark hit shapes, bounds and origins");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        // A call for help is an exception too; without this catch the handler at the end would
        // report it as an error and return 1.
        return app.exit(help);
    }

    Bakery bakery(assets);
    if (sheet.empty()) bakery.bake(bakery.plain_clips(), out);
    else draw_sheet(bakery, sheet[0], sheet[1], options);
} catch (const std::exception& error) {
    std::cerr << "vandrel-bake: " << error.what() << '\n';
    return 1;
}
