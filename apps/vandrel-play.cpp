/*
 * Plays scenario files one after another and adds up their tallies; the exit status is 0 only if
 * something was played and nothing failed. With --fields it prints a list and stops before it
 * needs a file. With --window it puts a watcher into the shared state, which paces and shows each
 * Game that it is handed.
 */
#include "platform/desktop/heap.hpp"
#include "platform/desktop/pacer.hpp"
#include "platform/desktop/window.hpp"
#include "play/fields.hpp"
#include "play/script.hpp"

#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv) try {
    using namespace vandrel;

    std::vector<std::string> files;
    std::string only;
    bool watched = false;
    bool fields = false;

    CLI::App app("Plays Vandrel from scenario files, as docs/scenarios.md describes.", "vandrel-play");
    app.add_option("FILE", files, "Scenario files")->check(CLI::ExistingFile);
    app.add_option("--only", only, "Play only the scenarios whose name contains this text");
    app.add_flag("--window", watched, "Show the run, at 30 ticks a second");
    app.add_flag("--fields", fields, "List the fields that a scenario can set, print and expect, and play nothing");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    }
    if (fields) {
        std::cout << field_families();
        return 0;
    }
    // The files are checked here and not by the parser, as --fields works without one.
    if (files.empty()) throw std::runtime_error("name a scenario file, or ask for --fields");

    play::Shared shared;
    std::optional<Window> window;
    Pacer pacer;
    if (watched) {
        // As the game itself does, for the pictures that a window without a graphics card makes and lets go of.
        Heap::keep_large_pictures_apart();
        window.emplace(Window::Options{.art_folder = shared.art_folder, .width = 1024, .height = 768});
        // The watcher borrows window and pacer, which must live as long as it is called, but owns
        // its heap; it is mutable so that the heap can change from call to call.
        shared.watcher = [&, heap = Heap{}](Game& game) mutable {
            pacer.wait();
            window->poll();
            if (window->closed()) throw std::runtime_error("the window was closed");
            window->show(game.draw());
            heap.after_frame(*window);
        };
    }

    play::Tally all;
    for (const std::string& file : files) {
        const play::Tally tally = play::play_file(shared, file, only);
        all.passed += tally.passed;
        all.failed += tally.failed;
    }
    // A misspelt --only would otherwise pass, having tested nothing.
    if (all.passed + all.failed == 0) throw std::runtime_error("no scenario's name contains '" + only + "'");
    std::cout << all.passed << " passed, " << all.failed << " failed\n";
    // A failed scenario and an exception both give status 1, but the line of totals is printed
    // only when the run got to its end.
    return all.failed == 0 ? 0 : 1;
} catch (const std::exception& error) {
    std::cerr << "vandrel-play: " << error.what() << '\n';
    return 1;
}
