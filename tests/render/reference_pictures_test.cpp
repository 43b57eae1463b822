// tessel-panel render --compare: snapshots against reference pictures, the
// difference picture, --tolerance, --update, and bad references and options.
#include <gtest/gtest.h>

#include "host/render/png_output.h"
#include "host/render/png_reader.h"
#include "tests/host/scenario_files.h"
#include "tests/tools/file_bytes.h"

namespace {

// Fixture for the compare runs. Each test gets radio.scn, whose single snapshot "tuned" sits on
// the scenario's fourth line (the ":4:" in every failure report), an empty references folder, and
// an out folder that is named but not yet created. Pictures are filed in a folder named by the
// scenario's stem, so the reference, the snapshot and its difference picture all sit in a "radio"
// folder, with the difference beside the snapshot as NAME.diff.png.
class ReferencePictures : public ScenarioFiles {
  protected:
    void SetUp() override {
        ScenarioFiles::SetUp();
        scenario =
            write("radio.scn", "gauge Tessel_NAV2\nvar 0x1b raw 0x1080\nframe\nsnapshot tuned\n");
        references = dir / "references";
        fs::create_directories(references);
        // Left uncreated so that BadReferenceOptionsAreOneLineErrors can tell from its absence
        // that no run got as far as rendering.
        out = dir / "out";
    }

    // Extra options follow after one space only when some are given, so render() with none ends at
    // the references folder.
    ProgramRun render(const std::string& options = "") {
        return run_program("render " + scenario + " --out " + out.string() + " --compare " +
                           references.string() + (options.empty() ? "" : " " + options));
    }

    fs::path reference() const { return references / "radio" / "tuned.png"; }
    fs::path snapshot() const { return out / "radio" / "tuned.png"; }
    fs::path difference() const { return out / "radio" / "tuned.diff.png"; }

    std::string scenario;
    fs::path references;
    fs::path out;
};

// The run without --update exits 1 and writes no reference. Only --update writes the file, and it
// is a byte-for-byte copy of the snapshot taken in that same run.
TEST_F(ReferencePictures, AMissingReferenceFailsUntilUpdateWritesIt) {
    ProgramRun run = render();
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("FAIL " + scenario + ":4: snapshot tuned: no reference picture " +
                              reference().string() + " (--update writes it)\n"),
              std::string::npos)
        << run.output;
    EXPECT_FALSE(fs::exists(reference()));

    run = render("--update");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("new reference " + reference().string() +
                              "\nreferences: 1 new, 0 updated, 0 unchanged\n"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(tools_test::read_text(reference()), tools_test::read_text(snapshot()));

    // The same picture again: it passes, and an update has nothing to write.
    run = render();
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("FAIL"), std::string::npos) << run.output;
    // A second --update over an identical picture counts it as unchanged rather than new or
    // updated.
    run = render("--update");
    EXPECT_NE(run.output.find("references: 0 new, 0 updated, 1 unchanged\n"), std::string::npos)
        << run.output;
}

// Edits one pixel of the written reference so that exactly one channel differs by exactly 3. It
// then checks the failure report, the difference picture, where --tolerance cuts off, and that
// --update takes the snapshot back.
TEST_F(ReferencePictures, OnePixelOffFailsExactlyAndPassesWithinTheTolerance) {
    ASSERT_EQ(render("--update").status, 0);
    PngReadResult read = read_png_file(reference().string());
    ASSERT_EQ(read.error, "");
    Pixel& changed = read.picture.at(20, 30);
    const uint8_t green = pixel_green(changed);
    // Clears bits 8 to 15 and puts the stepped green back there. Stepping toward the middle keeps
    // the byte in range: 200 becomes 197 and 10 becomes 13, so the change is always 3 with no
    // wrap.
    changed = (changed & ~0xFF00u) | static_cast<Pixel>(green < 128 ? green + 3 : green - 3) << 8;
    ASSERT_EQ(write_png(read.picture, reference().string()), "");

    ProgramRun run = render();
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("FAIL " + scenario + ":4: snapshot tuned: differs from " +
                              reference().string() +
                              ": 1 pixel, largest channel difference 3; difference picture " +
                              difference().string() + "\n"),
              std::string::npos)
        << run.output;
    PngReadResult marked = read_png_file(difference().string());
    ASSERT_EQ(marked.error, "");
    // The difference picture marks the changed pixel in magenta and leaves its neighbour some
    // other colour.
    EXPECT_EQ(marked.picture.at(20, 30), pixel_rgb(0xFF, 0x00, 0xFF));
    EXPECT_NE(marked.picture.at(21, 30), pixel_rgb(0xFF, 0x00, 0xFF));

    // A difference equal to the tolerance passes: the difference of 3 fails under 2 and passes
    // under 3.
    EXPECT_EQ(render("--tolerance 2").status, 1);
    run = render("--tolerance 3");
    EXPECT_EQ(run.status, 0) << run.output;
    // A passing run removes the difference picture that the failing run before it left behind.
    EXPECT_FALSE(fs::exists(difference())) << "a difference picture of an earlier run stays";

    // The run that passed within tolerance still left a reference whose bytes differ from the
    // snapshot, so --update reports it as updated.
    run = render("--update");
    EXPECT_NE(run.output.find("updated reference " + reference().string() +
                              "\nreferences: 0 new, 1 updated, 0 unchanged\n"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(tools_test::read_text(reference()), tools_test::read_text(snapshot()));
}

// Three broken references, each written over the good one: plain text, the first half of the file,
// and the file with the lowest bit of its middle byte flipped. All three must fail with the same
// prefix naming the reference, whatever reason follows it.
TEST_F(ReferencePictures, AMalformedReferenceFailsNamingIt) {
    ASSERT_EQ(render("--update").status, 0);
    const std::string good = tools_test::read_text(reference());
    std::string flipped = good;
    flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x01);
    for (const std::string& bytes :
         {std::string("not a picture"), good.substr(0, good.size() / 2), flipped}) {
        // Truncating rewrites the whole file on each turn, so no case carries bytes of the one
        // before.
        std::ofstream(reference(), std::ios::binary | std::ios::trunc) << bytes;
        ProgramRun run = render();
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.output.find("FAIL " + scenario + ":4: snapshot tuned: reference " +
                                  reference().string() + ": not a PNG this reader takes: "),
                  std::string::npos)
            << run.output;
    }
}

// NAME.diff.png is where NAME's difference goes: a snapshot of that name
// fails rather than write over it or be cleared by it.
TEST_F(ReferencePictures, ASnapshotNamedAsADifferencePictureFails) {
    // The refused x.diff comes before x, and the report gives its place in both.scn. Under
    // --update x is still written as a new reference, so the run goes on past the refusal while
    // its status stays 1.
    const std::string both = write("both.scn", "gauge Tessel_NAV2\nframe\nsnapshot x.diff\n"
                                               "snapshot x\nexpect text 1 \"100.00\"\n");
    ProgramRun run = run_program("render " + both + " --out " + out.string() + " --compare " +
                                 references.string() + " --update");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("FAIL " + both +
                              ":3: snapshot x.diff: a name ending in .diff is a "
                              "difference picture's under --compare; pick another\n"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("new reference " + (references / "both" / "x.png").string()),
              std::string::npos)
        << run.output;
    // Without --compare there is no difference picture, and the name is free.
    run = run_program("render " + both + " --out " + out.string());
    EXPECT_EQ(run.status, 0) << run.output;
}

// Each bad option or reference folder stops the program with status 2 and exactly one line of
// output, prefixed "tessel-panel: ".
TEST_F(ReferencePictures, BadReferenceOptionsAreOneLineErrors) {
    const std::string a_file = write("plain.txt", "x\n");
    const std::string render_out = "render " + scenario + " --out " + out.string();
    const std::string compare = " --compare " + references.string();
    struct Case {
        std::string arguments;
        std::string error;
    };
    // --tolerance is checked as text: 256 and -1 fall outside 0 to 255, 1.5 is not whole, and the
    // message quotes what was given.
    const Case cases[] = {
        {render_out + " --compare " + (dir / "none").string(),
         "reference folder " + (dir / "none").string() + " does not exist"},
        {render_out + " --compare " + a_file, "reference folder " + a_file + " is not a folder"},
        {"run " + scenario + compare,
         "--compare is for render: under run, snapshots take no picture"},
        {render_out + compare + " --tolerance 256",
         "--tolerance takes a whole number from 0 to 255, not \"256\""},
        {render_out + compare + " --tolerance -1",
         "--tolerance takes a whole number from 0 to 255, not \"-1\""},
        {render_out + compare + " --tolerance 1.5",
         "--tolerance takes a whole number from 0 to 255, not \"1.5\""},
        {render_out + " --tolerance 3", "--tolerance is for --compare"},
        {render_out + " --update", "--update is for --compare"},
        // A fonts folder given is used or refused, never passed over.
        {render_out + " --fonts " + (dir / "references").string(),
         "the Liberation fonts (LiberationMono-Regular.ttf and its family) are not in " +
             (dir / "references").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        ProgramRun run = run_program(c.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.output, "tessel-panel: " + c.error + "\n");
    }
    // No case may create the out folder, so every one of these must be refused before any picture
    // is rendered.
    EXPECT_FALSE(fs::exists(out)) << "a run went ahead";
}

} // namespace
