// Lays pictures out side by side in one PNG, rendered by Qt exactly as the game renders them.

#include <QCommandLineParser>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cstdlib>

namespace {

// Space in pixels between neighbouring pictures and along the edges of the sheet.
constexpr int Gap = 8;
constexpr int CaptionHeight = 14;

// Places pictures row by row. With cells of 144 by 144 and 10 columns a step is 152 by 166, so
// index 11 lands in the second column of the second row, at 160, 174.
struct Layout {
    QSize cell;
    int columns;
    QColor ground;

    QSize Step() const { return cell + QSize{Gap, Gap + CaptionHeight}; }

    QRect Cell(int index) const
    {
        return {QPoint{Gap + index % columns * Step().width(), Gap + index / columns * Step().height()}, cell};
    }

    QSize Sheet(int count) const
    {
        // Rounds up, so that a last row that is not full still gets its height: 11 pictures in 10
        // columns need 2 rows.
        const int rows = (count + columns - 1) / columns;
        return {Gap + std::min(count, columns) * Step().width(), Gap + rows * Step().height()};
    }
};

/// Reads "96" as a square and "512x384" as a rectangle.
QSize ParseSize(const QString& text)
{
    // Without an "x" the list has one entry, which is both first and last. Text that is no number
    // becomes 0, and `main` rejects the empty size.
    const QStringList sides = text.split('x');
    return {sides.first().toInt(), sides.last().toInt()};
}

bool DrawPicture(QPainter& painter, const QString& file, const QRect& cell)
{
    QSvgRenderer picture{file};
    if (!picture.isValid())
        return false;
    // The picture keeps its proportions and sits at the top left of its cell, so a wide one leaves
    // room below it.
    const QRect place{cell.topLeft(), picture.defaultSize().scaled(cell.size(), Qt::KeepAspectRatio)};
    painter.setClipRect(place);
    picture.render(&painter, place);
    // The caption lies below the picture, and the clip would cut it off.
    painter.setClipping(false);
    painter.drawText(QRect{cell.bottomLeft(), QSize{cell.width(), CaptionHeight}}, QFileInfo{file}.baseName());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin when the application object is made, so this must come first.
    // It lets the tool run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application{argc, argv};

    QCommandLineParser parser;
    parser.setApplicationDescription("Renders SVG pictures side by side into one PNG.");
    parser.addHelpOption();
    parser.addPositionalArgument("sheet", "The PNG file to write.");
    parser.addPositionalArgument("pictures", "The SVG files to show.", "pictures...");
    parser.addOptions({
        {"cell", "The room for one picture: 96, or 512x384.", "size", "144"},
        {"columns", "Pictures in a row.", "count", "10"},
        {"ground", "The colour behind the pictures.", "colour", "#2c4a5e"},
        {"grey", "Leave colour out, to see whether shapes alone tell the pictures apart."},
    });
    parser.process(application);

    QStringList files = parser.positionalArguments();
    const Layout layout{ParseSize(parser.value("cell")), parser.value("columns").toInt(),
                        QColor{parser.value("ground")}};
    // At least two names are needed, the sheet and one picture. `showHelp` ends the program, so a
    // column count of 0 never reaches the divisions in `Layout`.
    if (files.size() < 2 || layout.cell.isEmpty() || layout.columns < 1 || !layout.ground.isValid())
        parser.showHelp(EXIT_FAILURE);
    const QString output = files.takeFirst();

    QImage sheet{layout.Sheet(static_cast<int>(files.size())), QImage::Format_ARGB32_Premultiplied};
    sheet.fill(layout.ground);
    QPainter painter{&sheet};
    QFont font = painter.font();
    font.setPixelSize(CaptionHeight - 4);
    painter.setFont(font);
    // Captions contrast with the ground: black on a light one, white on a dark one.
    painter.setPen(layout.ground.lightnessF() > 0.5F ? Qt::black : Qt::white);
    for (int index = 0; index < files.size(); ++index) {
        if (!DrawPicture(painter, files[index], layout.Cell(index))) {
            // One unreadable picture ends the run before anything is saved.
            qCritical("Cannot read %s", qPrintable(files[index]));
            return EXIT_FAILURE;
        }
    }
    // The painter must let go of the image before it is converted and saved.
    painter.end();

    if (parser.isSet("grey"))
        sheet.convertTo(QImage::Format_Grayscale8);
    if (!sheet.save(output)) {
        qCritical("Cannot write %s", qPrintable(output));
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
