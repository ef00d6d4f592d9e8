// The field chooser's three drags done with the real pointer on the real renderer: a field from All Fields
// to Export Fields, an entry within Export Fields to another place, and an entry back to All Fields. What
// the drags chose is read from the header line of the file the export then writes.
#include "tests/desktop/DesktopTest.h"
#include "tests/desktop/ScreenChecks.h"

#include <QColor>

#include <fstream>

namespace desktop_test {
namespace {

constexpr const char* kChooser = "Export BACKUP - Choose Fields for Export...";

// The desktop's selection colour: strong, unlike the window's greys and the lists' white.
bool isSelectionColour(QRgb pixel) {
    const QColor colour(pixel);
    return colour.saturation() > 100 && colour.value() > 80;
}

// The first band of lines holding a run of selection colour at least `minimum` pixels long: a list's
// highlighted row.
std::optional<QRect> highlightedBand(const QImage& shot, int minimum = 60) {
    const QImage pixels = shot.convertToFormat(QImage::Format_RGB32);
    QRect band;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        int runStart = -1;
        int longestStart = -1;
        int longest = 0;
        for (int x = 0; x <= pixels.width(); ++x) {
            const bool strong = x < pixels.width() && isSelectionColour(line[x]);
            if (strong && runStart < 0)
                runStart = x;
            if (!strong && runStart >= 0) {
                if (x - runStart > longest) {
                    longest = x - runStart;
                    longestStart = runStart;
                }
                runStart = -1;
            }
        }
        if (longest >= minimum) {
            const QRect run(longestStart, y, longest, 1);
            band = band.isNull() ? run : band.united(run);
        } else if (!band.isNull()) {
            break;
        }
    }
    return band.isNull() ? std::nullopt : std::optional(band);
}

bool isWhite(const QImage& pixels, int x, int y) {
    return pixels.pixel(x, y) == qRgb(255, 255, 255);
}

// Where the rows of the list beside or below the one whose highlighted row is `row` begin: the first point
// of a long white run on the row's line right of it (the lists side by side), else the top of the second
// long white run down the row's column (the first is the rest of the highlighted row's own list).
std::optional<QPoint> otherListTop(const QImage& shot, const QRect& row) {
    const QImage pixels = shot.convertToFormat(QImage::Format_RGB32);
    constexpr int kLongRun = 40;
    int start = -1;
    for (int x = row.right() + 1; x <= pixels.width(); ++x) {
        const bool white = x < pixels.width() && isWhite(pixels, x, row.center().y());
        if (white && start < 0)
            start = x;
        if (!white && start >= 0) {
            if (x - start > 2 * kLongRun)
                return QPoint((start + x) / 2, row.top());
            start = -1;
        }
    }
    int runs = 0;
    start = -1;
    for (int y = row.bottom() + 1; y <= pixels.height(); ++y) {
        const bool white = y < pixels.height() && isWhite(pixels, row.center().x(), y);
        if (white && start < 0)
            start = y;
        if (!white && start >= 0) {
            if (y - start > kLongRun && ++runs == 2)
                return QPoint(row.center().x(), start);
            start = -1;
        }
    }
    return std::nullopt;
}

std::string firstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    if (line.ends_with('\r')) // the export's lines end in CRLF
        line.pop_back();
    return line;
}

class FieldChooserDragTest : public DesktopTest {
protected:
    // Waits until the chooser shows something other than `before`, and gives what it shows then.
    QImage changedFrom(WindowNumber chooser, const QImage& before, const std::string& name) {
        return expectShown(chooser, name,
                           [&before](const QImage& shot) { return bool(differ(before, shot)); });
    }
};

TEST_F(FieldChooserDragTest, FieldsAreDraggedInMovedAndDraggedBackWithTheMouse) {
    ChildProcess& opener = startWindowOpener({"ExportBackupToCSVOwnFormat"});
    const auto chooser = desktop.waitForWindow(kChooser);
    ASSERT_TRUE(chooser) << "the field chooser never showed";
    ASSERT_TRUE(desktop.activate(*chooser)) << kChooser;

    // All Fields opens with its first row highlighted: where its rows lie; Down shows how high a row is.
    QImage shot =
        expectShown(*chooser, "opened", [](const QImage& s) { return highlightedBand(s).has_value(); });
    const auto first = highlightedBand(shot);
    ASSERT_TRUE(first) << "no highlighted row in All Fields";
    desktop.keys("Down");
    shot = changedFrom(*chooser, shot, "second-row");
    const auto second = highlightedBand(shot);
    ASSERT_TRUE(second && second->top() > first->top()) << "Down highlighted no lower row";
    const int rowHeight = second->top() - first->top();
    const auto allRow = [&](int row) { return first->center() + QPoint(0, (row - 1) * rowHeight); };
    const auto exportTop = otherListTop(shot, *second);
    ASSERT_TRUE(exportTop) << "no Export Fields list beside or below All Fields";
    const auto exportRow = [&](int row) {
        return *exportTop + QPoint(0, (row - 1) * rowHeight + rowHeight / 2);
    };

    // BAC:ZozodNo, BAC:FgType, then BAC:BackupSource, each dragged over to the end of Export Fields.
    for (const auto& [row, name] :
         {std::pair{1, "added-zozodno"}, std::pair{3, "added-fgtype"}, std::pair{2, "added-source"}}) {
        desktop.drag(*chooser, allRow(row), exportRow(5));
        shot = changedFrom(*chooser, shot, name);
    }
    // BAC:BackupSource, third, dragged onto the first entry; then BAC:FgType, now third, back to All Fields.
    desktop.drag(*chooser, exportRow(3), exportRow(1));
    shot = changedFrom(*chooser, shot, "moved-source-first");
    desktop.drag(*chooser, exportRow(3), allRow(2));
    shot = changedFrom(*chooser, shot, "removed-fgtype");

    desktop.keys("alt+h alt+o");
    const auto fileDialog = desktop.waitForWindow("Export File");
    ASSERT_TRUE(fileDialog) << "OK asked for no file";
    ASSERT_TRUE(desktop.activate(*fileDialog)) << "Export File";
    const auto file = folder.file("backup fields.csv");
    desktop.type(file.string());
    desktop.keys("Return");
    EXPECT_TRUE(endsCleanly(opener));
    EXPECT_EQ(firstLine(file), "\"BAC:BackupSource\",\"BAC:ZozodNo\"");
}

} // namespace
} // namespace desktop_test
