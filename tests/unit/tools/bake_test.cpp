/*
 * Bakes small clip and SVG sources in a temporary folder, then loads the result and looks at the
 * stage it draws. The fixture writes the shared sources before each test, baked adds the clips
 * under test and returns the baked text, and faults in the sources surface as exceptions whose
 * messages are compared.
 */
#include "bake/bakery.hpp"
#include "bake/sheet.hpp"
#include "engine/clip.hpp"
#include "engine/stage.hpp"

#include <gmock/gmock.h>
#include <unistd.h>

namespace vandrel::bake {
namespace {

struct Bake : testing::Test {
    void SetUp() override {
        fs::create_directories(folder / "art/common");
        write_file(folder / "art/common/style.css", ".faint { opacity: .5 }");
        write_file(folder / "tiles.toml", "[tiles]\n7 = { name = 'post', size = [1, 2], solid = [[8, 64, 48, 64]] }");
        // The part has no colour of its own: it can be drawn only through a use that sets --base,
        // as red does.
        write_file(folder / "art/parts.svg",
                   R"svg(<svg><rect id="part" fill="var(--base)" x="-30" y="-20" width="60" height="40"/></svg>)svg");
        write_file(folder / "art/uses.svg",
                   R"svg(<svg><use id="red" class="faint" href="#part" x="5" style="--base:#f00"/></svg>)svg");
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string baked(std::string_view clips) const {
        write_file(folder / "art/all.clips", clips);
        const Bakery bakery(folder);
        bakery.bake(bakery.plain_clips(), folder / "out");
        return read_file(folder / "out/clips.txt");
    }

    // The process id keeps test processes that run at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("vandrel-bake-test-" + std::to_string(getpid()));
};

TEST_F(Bake, ExpandsTemplatesLoopsAndSharedParts) {
    const Library library(baked(R"(
define gap {32*2}
clip Post(code, lift=10)
  draw red y={-lift}
  shape tile {code}
clip Fence
  for n in 1..3
    if {n} != 2
      child post{n} Post(7, lift={n*10}) x={n*gap}
    end
  end
)"));
    Stage stage(library);
    const Node& fence = stage.root().add("Fence", {0, 100});
    EXPECT_EQ(fence.find("post2"), nullptr);
    // With gap 64, post3 stands at x 192. The tile's solid box starts at 8, 64, which gives 200
    // across and 100 + 64 = 164 down.
    EXPECT_EQ(fence["post3"].bounds(), (Rect{200, 164, 48, 64}));
    EXPECT_EQ(library.text("tile.7.name"), "post");

    const DrawCommand last = stage.draw().back();
    // The post's 192, the use's 5 and the part's -30 make 167; 100, less the lift of 30 and the
    // part's 20, makes 50. The class's opacity of .5 becomes an alpha of 128.
    EXPECT_EQ(last.transform.apply(last.box), (Rect{167, 50, 60, 40}));
    EXPECT_EQ(last.color, (Color{255, 0, 0, 128}));
}

TEST_F(Bake, NamesTheFileAndTheFault) {
    // A loop without its end is reported where it begins, and a missing colour in the SVG file
    // that needs it, not in the clip that draws it.
    const std::pair<const char*, const char*> cases[] = {
        {"clip A\n  draw nothing", "all.clips:2: there is no clip or drawing 'nothing'"},
        {"clip A\n  draw A", "all.clips:2: 'A' is inside itself"},
        {"clip A\n  for n in 1..2", "all.clips:2: its 'end' is missing"},
        {"clip A\n  draw red x={far}", "all.clips:2: 'far' is not defined"},
        {"clip A\n  draw red size=3", "unknown option 'size'"},
        {"clip A\n  draw part", "parts.svg: drawing 'part': var(--base) has no value"},
    };
    for (const auto& [clips, message] : cases) {
        const auto bake = [this, clips = clips] { baked(clips); };
        EXPECT_THAT(bake, testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(message)));
    }
}

TEST_F(Bake, SheetOfAFileLeavesOutWhatOnlyWorksInsideAnother) {
    // The bare path has neither fill nor stroke, so it shows only through the use that gives it a
    // stroke.
    write_file(folder / "art/lines.svg", R"svg(<svg>
  <path id="bare_line" fill="none" d="M0 0L40 40"/>
  <use id="drawn_line" href="#bare_line" stroke="#00f" stroke-width="6"/>
</svg>)svg");
    const auto sheet = [this](const std::string& file) {
        Bakery bakery(folder);
        draw_sheet(bakery, file, folder / (file + ".png"), {});
        return fs::file_size(folder / (file + ".png"));
    };
    for (const char* file : {"lines.svg", "uses.svg"}) EXPECT_GT(sheet(file), 0u) << file;
    // The one drawing in this file needs a colour from outside, so leaving it out leaves nothing
    // for the sheet.
    EXPECT_THAT([&] { sheet("parts.svg"); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("shows nothing")));
}

} // namespace
} // namespace vandrel::bake
