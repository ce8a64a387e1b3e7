// Printing and "図として保存": the plot drawn afresh for the page or the
// picture, with the header line, and the same picture as mrv-tool render.
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "app/qt/CMainFrame.h"
#include "core/CSGEDoc.h"
#include "file/WaveformFile.h"
#include "tests/recipe/ToolProcess.h"
#include "view/ViewCommandIds.h"
#include "view/qt/CSGEView.h"

namespace mrv {
namespace {

// 10 ms at 1 us with a 8 V sine from 1 ms to 6 ms and a note.
constexpr char kRecipe[] = "timebase total=10ms sampling=1us\n"
                           "note=bench-3\n"
                           "sine at=1ms period=5ms cycle=1ms amplitude=8 offset=0 phase=90 "
                           "repeat=5\n";

// An exitCode of -1 stands until a program has finished, so a check against 0 also fails for one
// that never started, and out then holds the reason.
struct ProgramRun {
    int exitCode = -1;
    QString out;
};

// Runs the program to its end and blocks the test meanwhile, for 60 seconds at most. The wait also
// returns false when the program cannot be started, so a missing tool ends up as a readable
// message in out rather than as an empty string.
ProgramRun RunProgram(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    ProgramRun run;
    if (!process.waitForFinished(60000)) {
        run.out = QStringLiteral("did not finish: ") + process.errorString();
        return run;
    }
    run.exitCode = process.exitCode();
    // Standard error is appended after standard output, not interleaved with it, so a test can
    // search one string for a result or for an error message.
    run.out = QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
    return run;
}

// The last argument "-" sends the text to standard output, where RunProgram collects it, and
// -layout keeps pieces that share a line on the page together. The exit code is dropped: if
// pdftotext is missing, the returned text is the failure message, and the tests that print the
// text show it.
QString PdfText(const QString& pdf) {
    return RunProgram(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, "-"}).out;
}

// Both sides of a comparison go through the same pixel format, because two QImages of different
// formats are not a plain pixel comparison. An alpha channel is lost here. A file that cannot be
// loaded gives a null image.
QImage Rgb(const QString& path) {
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

// Gives each test a window that has opened a waveform made by the tool from kRecipe, so window and
// tool draw from the same file. A failed ASSERT in SetUp ends the set-up and keeps the test body
// from running.
class PlotFigureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        const QString recipe = dir.filePath(QStringLiteral("wave.recipe"));
        QFile file(recipe);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kRecipe);
        // Closing flushes the buffered recipe to disk, which has to happen before the tool reads
        // it.
        file.close();
        wave = dir.filePath(QStringLiteral("wave.mrv"));
        const ProgramRun made = RunProgram(MRV_TOOL_PROGRAM, {"make", recipe, "-o", wave});
        ASSERT_EQ(made.exitCode, 0) << made.out.toStdString();

        doc = CSGEDoc::Create();
        ASSERT_TRUE(doc);
        frame = std::make_unique<CMainFrame>(*doc);
        frame->resize(1100, 760);
        frame->show();
        QApplication::processEvents();
        ASSERT_TRUE(frame->OpenWaveformFile(wave.toStdString()));
        // What mrv-tool render --whole draws: the whole waveform, the cursor at 0.
        frame->View().Navigator().RunCommand(viewcmd::kZoomAll);
        // Zoom and cursor must both match the tool's picture, since the comparisons below are
        // pixel for pixel and the cursor is part of the drawing.
        frame->View().Navigator().MoveCursor(0);

        // Message boxes are answered and remembered.
        answer.setInterval(10);
        // A modal message box runs its own event loop and would hold up the test until somebody
        // closed it. The timer keeps firing in that loop, stores the text and accepts the box.
        // Other modal widgets are left alone.
        QObject::connect(&answer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                told.push_back(box->text().toStdString());
                box->accept();
            }
        });
        answer.start();
    }
    void TearDown() override { answer.stop(); }

    QTemporaryDir dir;
    QString wave;
    // The frame is built on a reference to the document. Members are destroyed in reverse order of
    // declaration, so doc has to stay above frame to outlive it.
    std::unique_ptr<CSGEDoc> doc;
    std::unique_ptr<CMainFrame> frame;
    QTimer answer;
    // Texts of the answered boxes in the order they appeared; comparing the whole vector also
    // proves that no further box came up.
    std::vector<std::string> told;
};

TEST_F(PlotFigureTest, PrintedPageSaysWhatItShowsAndThePlotSpansThePage) {
    // Positions are sample indices, and one sample is 1 us: 500 is 0.500 mS, before the sine
    // starts, hence 0.00 V. The mark at 2000 is 2.000 mS, one full cycle after the start at 1 ms,
    // where phase 90 puts the sine at its peak of 8 V. The difference is 0.5 - 2.0 = -1.500 mS.
    frame->View().Navigator().MoveCursor(500);
    frame->View().Navigator().SetTimeMark(2000);
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    const QString day = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd"));
    ASSERT_TRUE(frame->PrintPlotOn(printer));
    EXPECT_TRUE(told.empty());

    const QString text = PdfText(pdf);
    for (const QString& expected :
         {QStringLiteral("wave.mrv"), day, QStringLiteral("トータル時間 10.000 mS"),
          QStringLiteral("サンプリング 1 uS"), QStringLiteral("サンプリングデータ数 10000"),
          QStringLiteral("メモ bench-3"), QStringLiteral("カーソル 0.500 mS 0.00 V"),
          QStringLiteral("タイムマーク 2.000 mS 8.00 V"),
          QStringLiteral("カーソル－タイムマーク -1.500 mS"), QStringLiteral("+10.0V")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n"
                                             << text.toStdString();

    // The page as a sheet of 100 dpi: the panel frame's top edge is the
    // longest black run of a row, and it spans the printable width.
    const QString png = dir.filePath(QStringLiteral("page"));
    // Without anti-aliasing of vectors, thin lines stay dark instead of fading to grey, which the
    // threshold below depends on. With -singlefile no page number is added, so the result is
    // page.png.
    ASSERT_EQ(RunProgram(QStringLiteral("pdftoppm"),
                         {"-r", "100", "-aaVector", "no", "-png", "-singlefile", pdf, png})
                  .exitCode,
              0);
    const QImage sheet = Rgb(png + ".png");
    ASSERT_FALSE(sheet.isNull());
    EXPECT_GT(sheet.width(), sheet.height());
    int longest = 0;
    for (int y = 0; y < sheet.height(); ++y) {
        int run = 0;
        for (int x = 0; x < sheet.width(); ++x) {
            // Counts neighbouring dark pixels and starts again at a lighter one: greys 10, 20,
            // 200, 30 give runs 1, 2, 0, 1 and a longest of 2. The count restarts with every row.
            run = qGray(sheet.pixel(x, y)) < 60 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    // Asked for at 100 dpi, the resolution of the sheet, so both widths are in the same pixels. In
    // the check the multiplication comes first because 9 / 10 alone is 0 in integers: 1000 would
    // require 900.
    const int printable = printer.pageLayout().paintRectPixels(100).width();
    EXPECT_GE(longest, printable * 9 / 10) << longest << " of " << printable;
    QDir().mkpath(MRV_SNAPSHOT_DIR);
    sheet.save(QString(MRV_SNAPSHOT_DIR) + "/print-page.png");

    // A page that cannot be written is told, not passed over.
    printer.setOutputFileName(dir.filePath(QStringLiteral("no-such-folder/page.pdf")));
    // The folder does not exist, so the output cannot be created. The call has to return false and
    // also show its message, which the timer answers.
    EXPECT_FALSE(frame->PrintPlotOn(printer));
    EXPECT_EQ(told, std::vector<std::string>{"印刷できませんでした。"});
}

TEST_F(PlotFigureTest, PngIsPixelEqualToTheToolsRenderWithAndWithoutHeader) {
    for (const bool header : {false, true}) {
        SCOPED_TRACE(header ? "header" : "no header");
        const QString tool = dir.filePath(QStringLiteral("tool.png"));
        QStringList args = {"render", wave, tool, "--size", "1000x650", "--whole"};
        if (header)
            args << "--header";
        // The header's time is the minute of saving: run again if the
        // minute turned while the tool ran.
        QDateTime before;
        // The time is taken before the tool runs and compared after it. If the tool starts at
        // 10:59:59 and ends at 11:00:01, the two timestamps differ and it is unclear which one it
        // drew, so it draws again.
        for (int attempt = 0; attempt < 3; ++attempt) {
            before = QDateTime::currentDateTime();
            const ProgramRun run = RunProgram(MRV_TOOL_PROGRAM, args);
            ASSERT_EQ(run.exitCode, 0) << run.out.toStdString();
            if (FigureTimestamp(before) == FigureTimestamp(QDateTime::currentDateTime()))
                break;
        }
        const QString saved = dir.filePath(QStringLiteral("saved.png"));
        // The window is handed the time from before the tool's run, not the present one, so that
        // both headers carry the same minute.
        ASSERT_TRUE(frame->SaveFigureTo(saved, {FigureFormat::Png, 1000, 650, header}, before));
        const QImage fromTool = Rgb(tool);
        const QImage fromWindow = Rgb(saved);
        // The size is asserted first because two images that failed to load would compare equal,
        // and the pixel read below needs a real image.
        ASSERT_EQ(fromWindow.size(), QSize(1000, 650));
        EXPECT_TRUE(fromWindow == fromTool);
        if (header) {
            // The header strip is white with black text, the plot below it.
            EXPECT_EQ(fromWindow.pixel(fromWindow.width() - 2, 2), qRgb(255, 255, 255));
            QDir().mkpath(MRV_SNAPSHOT_DIR);
            fromWindow.save(QString(MRV_SNAPSHOT_DIR) + "/figure-header.png");
        }
    }
}

TEST_F(PlotFigureTest, APngAtAPixelRatioIsTheToolsAtThatScale) {
    for (const char* scale : {"2", "1.5"}) {
        SCOPED_TRACE(scale);
        // The tool gets the scale as text and the window gets the same value as a number. The size
        // stays 1000x650 for both, and the ratio multiplies the pixels: 1.5 gives 1500x975.
        const double ratio = QString::fromLatin1(scale).toDouble();
        const QString tool = dir.filePath(QStringLiteral("tool.png"));
        const ProgramRun run =
            RunProgram(MRV_TOOL_PROGRAM,
                       {"render", wave, tool, "--size", "1000x650", "--whole", "--scale", scale});
        ASSERT_EQ(run.exitCode, 0) << run.out.toStdString();
        const QString saved = dir.filePath(QStringLiteral("saved.png"));
        ASSERT_TRUE(frame->SaveFigureTo(saved, {FigureFormat::Png, 1000, 650, false},
                                        QDateTime::currentDateTime(), ratio));
        const QImage fromTool = Rgb(tool);
        const QImage fromWindow = Rgb(saved);
        EXPECT_EQ(fromWindow.size(),
                  QSize(static_cast<int>(1000 * ratio), static_cast<int>(650 * ratio)));
        EXPECT_TRUE(fromWindow == fromTool);
    }
    // What the tool refuses, it says why, and writes nothing.
    const QString refused = dir.filePath(QStringLiteral("refused.png"));
    // In turn: a scale below 1, one that is no number, one without its value, one that with its
    // size asks for 32000 pixels across, and one for a vector format.
    for (const QStringList& extra :
         {QStringList{"--scale", "0.5"}, QStringList{"--scale", "abc"}, QStringList{"--scale"},
          QStringList{"--scale", "4", "--size", "8000x600"},
          QStringList{"--scale", "2", "--format", "svg"}}) {
        const ProgramRun run =
            RunProgram(MRV_TOOL_PROGRAM, QStringList{"render", wave, refused} + extra);
        // A tool that never started would also give a nonzero code, so the output must name an
        // option as well.
        EXPECT_NE(run.exitCode, 0) << extra.join(' ').toStdString();
        EXPECT_TRUE(run.out.contains(QStringLiteral("--scale")) ||
                    run.out.contains(QStringLiteral("--size")))
            << run.out.toStdString();
        EXPECT_FALSE(QFileInfo::exists(refused));
    }
}

TEST_F(PlotFigureTest, SvgAndPdfHoldTheTraceAndTheHeader) {
    const QString svgPath = dir.filePath(QStringLiteral("plot.svg"));
    ASSERT_TRUE(frame->SaveFigureTo(svgPath, {FigureFormat::Svg, 1440, 810, true},
                                    QDateTime::currentDateTime()));
    QFile svg(svgPath);
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&svg);
    bool trace = false;
    QString text; // of the text elements only: the writer splits a line into runs
    bool inText = false;
    // One entry is pushed for each start tag and popped for each end tag, so the back is the fill
    // in force. A path without its own fill inside a group filled with #0000ff takes #0000ff from
    // its parent.
    std::vector<QString> fills; // the fill of each open element, as SVG inherits it
    // Malformed XML also makes atEnd() true, so the loop ends either way and the error check after
    // it tells the two apart.
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QString fill = xml.attributes().value("fill").toString();
            fills.push_back(fill.isEmpty() ? (fills.empty() ? QString() : fills.back()) : fill);
            inText = xml.name() == QStringLiteral("text");
            // The trace is looked for as a blue filled path, and the length of its data keeps
            // short blue shapes from passing for it.
            if (xml.name() == QStringLiteral("path") && fills.back() == QStringLiteral("#0000ff") &&
                xml.attributes().value("d").size() > 100)
                trace = true;
        } else if (token == QXmlStreamReader::EndElement) {
            fills.pop_back();
            inText = false;
        } else if (token == QXmlStreamReader::Characters && inText) {
            text += xml.text();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_TRUE(trace);
    EXPECT_TRUE(text.contains(QStringLiteral("wave.mrv")));
    EXPECT_TRUE(text.contains(QStringLiteral("メモ bench-3")));

    const QString pdf = dir.filePath(QStringLiteral("plot.pdf"));
    // The height is 808 and not 810 so that the page comes out in whole points: 808 * 72 / 96 =
    // 606, while 810 would give 607.5.
    ASSERT_TRUE(frame->SaveFigureTo(pdf, {FigureFormat::Pdf, 1440, 808, true},
                                    QDateTime::currentDateTime()));
    const QString pdfText = PdfText(pdf);
    EXPECT_TRUE(pdfText.contains(QStringLiteral("wave.mrv")));
    EXPECT_TRUE(pdfText.contains(QStringLiteral("トータル時間 10.000 mS")));
    // One page of the figure's size at 96 pixels an inch: 1080 x 606 points.
    const ProgramRun info = RunProgram(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.out.contains(QStringLiteral("1080 x 606 pts"))) << info.out.toStdString();

    // A name that says another format than the dialog's choice wins.
    const QString named = dir.filePath(QStringLiteral("named.pdf"));
    ASSERT_TRUE(frame->SaveFigureTo(named, {FigureFormat::Png, 640, 400, false},
                                    QDateTime::currentDateTime()));
    QFile namedFile(named);
    ASSERT_TRUE(namedFile.open(QIODevice::ReadOnly));
    // PDF files begin with these five bytes, so the content is checked and not just the name.
    EXPECT_TRUE(namedFile.read(5) == "%PDF-");

    // A file that cannot be written is told.
    EXPECT_FALSE(frame->SaveFigureTo(dir.filePath(QStringLiteral("no-such-folder/plot.svg")),
                                     {FigureFormat::Svg, 1440, 810, true},
                                     QDateTime::currentDateTime()));
    EXPECT_EQ(told, std::vector<std::string>{"図を保存できませんでした。"});
}

TEST_F(PlotFigureTest, RenderDrawsTheViewSavedInTheFile) {
    // The recipe leaves the whole waveform in view and the cursor where its last span ended.
    FileHeaderInfo header;
    std::vector<double> samples(kMaxSamples);
    DialogSettings dialogs;
    std::string message;
    ASSERT_TRUE(ReadWaveformFile(wave.toStdString(), CurrentFormatVersion, header, samples, dialogs,
                                 message));
    const uint32_t cursor = header.viewState.cursorIndex;
    // The fixture leaves the window's cursor at 0. With a saved cursor of 0 the last check of this
    // test could not tell the saved view from --whole.
    ASSERT_GT(cursor, 0u);
    const QString tool = dir.filePath(QStringLiteral("saved-view.png"));
    const ProgramRun run =
        RunProgram(MRV_TOOL_PROGRAM, {"render", wave, tool, "--size", "1000x650"});
    ASSERT_EQ(run.exitCode, 0) << run.out.toStdString();

    // Moving the cursor is enough to match the file's view, as the fixture has already zoomed to
    // the whole waveform.
    frame->View().Navigator().MoveCursor(cursor);
    const QString saved = dir.filePath(QStringLiteral("window.png"));
    ASSERT_TRUE(frame->SaveFigureTo(saved, {FigureFormat::Png, 1000, 650, false},
                                    QDateTime::currentDateTime()));
    EXPECT_TRUE(Rgb(saved) == Rgb(tool));
    const QString whole = dir.filePath(QStringLiteral("whole.png"));
    ASSERT_EQ(RunProgram(MRV_TOOL_PROGRAM, {"render", wave, whole, "--size", "1000x650", "--whole"})
                  .exitCode,
              0);
    EXPECT_FALSE(Rgb(whole) == Rgb(tool)) << "the cursor is drawn where the file has it";
}

TEST_F(PlotFigureTest, RenderKeepsTheBytesOfItsOutputName) {
    const std::string folder = dir.path().toStdString();
    // Neither 0xff nor 0xfe can occur in valid UTF-8. Decoding the names as text would turn both
    // bytes into U+FFFD, and the two pictures would land in one file.
    const std::string names[] = {folder + "/a\xff.png", folder + "/a\xfe.png"};
    for (const std::string& name : names) {
        // Bytes, not text: QProcess would take the arguments as UTF-8.
        const test::ToolRun run =
            test::RunToolProcess({"render", wave.toStdString(), name, "--size", "300x200"}, folder);
        ASSERT_EQ(run.exitCode, 0) << run.err;
    }
    // Checked only after both runs, so a second picture written over the first would show. stat
    // takes the raw bytes, with no conversion through QString.
    for (const std::string& name : names) {
        struct stat st {};
        EXPECT_EQ(::stat(name.c_str(), &st), 0) << "not written under its own name";
    }
    // EF BF BD is U+FFFD in UTF-8, the name a lossy conversion would have produced; access must
    // fail to find it.
    EXPECT_NE(::access((folder + "/a\xef\xbf\xbd.png").c_str(), F_OK), 0) << "written under U+FFFD";
}

} // namespace
} // namespace mrv
