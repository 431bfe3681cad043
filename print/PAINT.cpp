// Drawing checks on their stock and registers on plain pages, for the PDF writer and the printer
// alike.
#include "print/PAINT.h"

#include "data/CHARSET.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <QString>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

namespace {

constexpr double kPageWidth = 612, kPageHeight = 792;

// A text of the account (Windows-1252).
QString FAccountText(const std::string &bytes) {
    QString text;
    text.reserve((qsizetype)bytes.size());
    for (unsigned char c : bytes)
        text += QChar(FCharOfByte(c));
    return text;
}

// The family names key files use for the generic faces, as fontconfig names them.
QFont FFont(const LayoutFont &described, double scale) {
    std::string family = described.family;
    for (char &c : family)
        c = (char)std::tolower((unsigned char)c);
    QFont font;
    if (family == "sans" || family == "sans-serif" || family == "sans serif") {
        font.setFamily("sans-serif");
        font.setStyleHint(QFont::SansSerif);
    } else if (family == "serif") {
        font.setFamily("serif");
        font.setStyleHint(QFont::Serif);
    } else if (family == "monospace" || family == "mono") {
        font.setFamily("monospace");
        font.setStyleHint(QFont::Monospace);
    } else {
        font.setFamily(QString::fromStdString(described.family));
    }
    // The painter draws in points already; the device turns point sizes into its own units.
    font.setPointSizeF(described.size / scale);
    font.setBold(described.bold);
    font.setItalic(described.italic);
    // Letters stand each for itself: no ligature makes "fi" one sign that a reader of the PDF
    // (or a bank's scanner) takes for another character.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

double FScale(const QPagedPaintDevice &device) {
    return device.logicalDpiX() / 72.0;
}

bool FIsAmount(LayoutItemType type) {
    return type == LayoutItemType::amount_words || type == LayoutItemType::amount_number;
}

// The blocking characters repeated to fill `room` points, as many whole ones as fit.
QString FFill(const QString &chars, double room, const QFontMetricsF &metrics) {
    QString fill;
    for (int i = 0; !chars.isEmpty(); i++) {
        QString more = fill + chars[i % chars.size()];
        if (metrics.horizontalAdvance(more) > room)
            break;
        fill = more;
    }
    return fill;
}

// The text of an item padded with its blocking characters: on both sides without a box; in a
// box, filling the room that the alignment leaves (after a left-aligned text, before a
// right-aligned one, both sides of a centred one). A text of several lines, or one that does not
// fit its box, is not padded.
QString FBlocked(const QString &text, const QString &chars, const LayoutItem &item,
                 const QFontMetricsF &metrics) {
    if (chars.isEmpty() || text.isEmpty() || text.contains('\n'))
        return text;
    if (!item.has_box)
        return chars + text + chars;
    double room = item.w - metrics.horizontalAdvance(text);
    if (room <= 0)
        return text;
    switch (item.align) {
    case LayoutAlign::left: return text + FFill(chars, room, metrics);
    case LayoutAlign::right: return FFill(chars, room, metrics) + text;
    case LayoutAlign::center: {
        QString side = FFill(chars, room / 2, metrics);
        return side + text + side;
    }
    }
    return text;
}

Qt::Alignment FHorizontal(LayoutAlign align) {
    switch (align) {
    case LayoutAlign::center: return Qt::AlignHCenter;
    case LayoutAlign::right: return Qt::AlignRight;
    case LayoutAlign::left: break;
    }
    return Qt::AlignLeft;
}

QPen FAlignmentPen() {
    QPen pen(QColor(128, 128, 128));
    pen.setWidthF(0.5);
    return pen;
}

// A picture: scaled into its box keeping its proportions, or at its own size, its lower-left
// corner at the item's.
void FPaintPicture(QPainter &p, const CheckLayout &layout, const LayoutItem &item,
                   std::vector<std::string> &notes) {
    std::filesystem::path file = item.filename;
    if (file.is_relative() && !layout.folder.empty())
        file = std::filesystem::path(layout.folder) / file;
    QImage image(QString::fromStdString(file.string()));
    if (image.isNull()) {
        notes.push_back("item " + std::to_string(item.number) + ": the picture " + file.string() +
                        " cannot be read; it is left out");
        return;
    }
    double dpi = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() * 0.0254 : 72;
    QSizeF size(image.width() * 72 / dpi, image.height() * 72 / dpi);
    if (item.has_box)
        size.scale(item.w, item.h, Qt::KeepAspectRatio);
    QRectF where(item.x, item.y - size.height(), size.width(), size.height());
    p.drawImage(where, image);
    if (layout.show_boxes) {
        p.setPen(FAlignmentPen());
        p.drawRect(item.has_box ? QRectF(item.x, item.y - item.h, item.w, item.h) : where);
    }
}

void FPaintItem(QPainter &p, const CheckLayout &layout, const LayoutItem &item,
                const CheckFace &face, double scale, std::vector<std::string> &notes) {
    if (item.type == LayoutItemType::picture) {
        FPaintPicture(p, layout, item, notes);
        return;
    }
    // The layout's own texts are UTF-8; the account's are its own coding.
    bool fromLayout = item.type == LayoutItemType::text || item.type == LayoutItemType::date_format;
    std::string raw = FItemText(item, face);
    QString text = fromLayout ? QString::fromStdString(raw) : FAccountText(raw);
    const std::string &blocking = item.has_blocking      ? item.blocking
                                  : FIsAmount(item.type) ? layout.blocking
                                                         : std::string();
    QFont font = FFont(item.has_font ? item.font : layout.font, scale);
    p.setFont(font);
    QFontMetricsF metrics(font, p.device());
    text = FBlocked(text, QString::fromStdString(blocking), item, metrics);
    p.setPen(Qt::black);
    if (item.has_box) {
        QRectF box(item.x, item.y - item.h, item.w, item.h);
        int flags = (int)FHorizontal(item.align) | Qt::TextWordWrap;
        QRectF needed = metrics.boundingRect(box, flags, text);
        // The text's last line stands on the box's bottom; a text taller than its box starts at
        // its top instead and loses what runs past the bottom.
        flags |= needed.height() <= item.h ? Qt::AlignBottom : Qt::AlignTop;
        p.save();
        p.setClipRect(box, Qt::IntersectClip);
        p.drawText(box, flags, text);
        p.restore();
        if (layout.show_boxes) {
            p.setPen(FAlignmentPen());
            p.drawRect(box);
        }
        return;
    }
    // Without a box the lines stand one over the other, the last one's lower-left corner at the
    // item's.
    QStringList lines = text.split('\n');
    double width = 0;
    for (qsizetype i = 0; i < lines.size(); i++) {
        double baseline =
            item.y - metrics.descent() - (double)(lines.size() - 1 - i) * metrics.lineSpacing();
        p.drawText(QPointF(item.x, baseline), lines[i]);
        width = std::max(width, metrics.horizontalAdvance(lines[i]));
    }
    if (layout.show_boxes) {
        double height = metrics.height() + (double)(lines.size() - 1) * metrics.lineSpacing();
        p.setPen(FAlignmentPen());
        p.drawRect(QRectF(item.x, item.y - height, width, height));
    }
}

// A grid of lines every half inch, marked in points every inch, over one check's part of the
// page (the whole page for a single or turned check).
void FPaintGrid(QPainter &p, const CheckLayout &layout, double scale) {
    bool turned = std::fmod(std::fabs(layout.rotation), 180) != 0;
    double width = turned ? kPageHeight : kPageWidth;
    double height = layout.positions.size() > 1 && layout.height > 0 ? layout.height
                    : turned                                         ? kPageWidth
                                                                     : kPageHeight;
    QPen pen(QColor(180, 180, 180));
    pen.setWidthF(0.25);
    p.setPen(pen);
    for (double x = 0; x <= width; x += 36)
        p.drawLine(QPointF(x, 0), QPointF(x, height));
    for (double y = 0; y <= height; y += 36)
        p.drawLine(QPointF(0, y), QPointF(width, y));
    LayoutFont small;
    small.size = 5;
    p.setFont(FFont(small, scale));
    p.setPen(QColor(128, 128, 128));
    for (double x = 72; x <= width; x += 72)
        p.drawText(QPointF(x + 1, 6), QString::number(x));
    for (double y = 72; y <= height; y += 72)
        p.drawText(QPointF(1, y - 1), QString::number(y));
}

int FPositions(const CheckLayout &layout) {
    return std::max<int>(1, (int)layout.positions.size());
}

// The page range of a job with `pages` pages: first_page to last_page, 0 for the last page.
bool FInRange(int page, int first_page, int last_page) {
    return page >= first_page && (last_page == 0 || page <= last_page);
}

// Register pages: a title line, the header over a rule, the lines, and a footer under a rule.
constexpr double kMargin = 36;
constexpr double kTitleBaseline = 50;
constexpr double kHeaderBaseline = 68;
constexpr double kFirstLineBaseline = 84;
constexpr double kLinePitch = 11;
constexpr double kFooterRule = 752;
constexpr double kFooterBaseline = 766;
constexpr int kLinesPerPage = (int)((kFooterRule - 14 - kFirstLineBaseline) / kLinePitch) + 1;

QFont FRegisterFont(double scale, const RegisterJob &job, QPaintDevice *device) {
    LayoutFont described;
    described.family = "DejaVu Sans Mono";
    described.size = 8.5;
    QFont font = FFont(described, scale);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    // Lines wider than the page's room make the font smaller.
    QFontMetricsF metrics(font, device);
    double widest = metrics.horizontalAdvance(FAccountText(job.header));
    for (const std::string &line : job.lines)
        widest = std::max(widest, metrics.horizontalAdvance(FAccountText(line)));
    double room = kPageWidth - 2 * kMargin;
    if (widest > room)
        font.setPointSizeF(font.pointSizeF() * room / widest);
    return font;
}

} // namespace

void FSetUpPage(QPagedPaintDevice &device) {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Point));
}

bool FCheckJobFits(const CheckJob &job, std::string &error) {
    if (job.checks.empty()) {
        error = "there is no check to print";
        return false;
    }
    int positions = FPositions(job.layout);
    if (job.first_position < 1 || job.first_position > positions) {
        error = "the first position is one of 1 to " + std::to_string(positions) +
                " on this layout, not " + std::to_string(job.first_position);
        return false;
    }
    return true;
}

int FCheckJobPages(const CheckJob &job) {
    int positions = FPositions(job.layout);
    int taken = job.first_position - 1 + (int)job.checks.size();
    return std::max(1, (taken + positions - 1) / positions);
}

int FRegisterJobPages(const RegisterJob &job) {
    return std::max<int>(1, ((int)job.lines.size() + kLinesPerPage - 1) / kLinesPerPage);
}

int FRegisterLinesPerPage() {
    return kLinesPerPage;
}

bool FPaintChecks(QPagedPaintDevice &device, const CheckJob &job, std::vector<std::string> &notes,
                  int first_page, int last_page) {
    QPainter p;
    if (!p.begin(&device))
        return false;
    double scale = FScale(device);
    const CheckLayout &layout = job.layout;
    int positions = FPositions(layout);
    int slot = job.first_position - 1;
    int page = 1;
    bool painted = false;
    for (const CheckFace &face : job.checks) {
        if (slot == positions) {
            slot = 0;
            page++;
            if (painted && FInRange(page, first_page, last_page))
                device.newPage();
        }
        if (FInRange(page, first_page, last_page)) {
            p.save();
            p.scale(scale, scale);
            p.translate(job.offset_x, job.offset_y + slot * layout.height);
            p.translate(layout.translate_x, layout.translate_y);
            p.rotate(layout.rotation);
            if (layout.show_grid)
                FPaintGrid(p, layout, scale);
            for (const LayoutItem &item : layout.items)
                FPaintItem(p, layout, item, face, scale, notes);
            p.restore();
            painted = true;
        }
        slot++;
    }
    return p.end();
}

bool FPaintRegister(QPagedPaintDevice &device, const RegisterJob &job, int first_page,
                    int last_page) {
    QPainter p;
    if (!p.begin(&device))
        return false;
    double scale = FScale(device);
    p.scale(scale, scale);
    QFont font = FRegisterFont(scale, job, p.device());
    QFont bold = font;
    bold.setBold(true);
    QFont title = bold;
    title.setPointSizeF(font.pointSizeF() * 11 / 8.5);
    QPen rule(Qt::black);
    rule.setWidthF(0.5);
    int pages = FRegisterJobPages(job);
    QString file = job.file_name.empty() ? QString("(no file)") : FAccountText(job.file_name);
    QString header = FAccountText(job.header);
    bool painted = false;
    for (int page = 1; page <= pages; page++) {
        if (!FInRange(page, first_page, last_page))
            continue;
        if (painted)
            device.newPage();
        painted = true;
        p.setPen(Qt::black);
        p.setFont(title);
        p.drawText(QPointF(kMargin, kTitleBaseline), FAccountText(job.title));
        p.setFont(bold);
        p.drawText(QPointF(kMargin, kHeaderBaseline), header);
        p.setPen(rule);
        p.drawLine(QPointF(kMargin, kHeaderBaseline + 4),
                   QPointF(kPageWidth - kMargin, kHeaderBaseline + 4));
        p.setFont(font);
        size_t first = (size_t)(page - 1) * kLinesPerPage;
        size_t end = std::min(job.lines.size(), first + kLinesPerPage);
        for (size_t i = first; i < end; i++)
            p.drawText(QPointF(kMargin, kFirstLineBaseline + (double)(i - first) * kLinePitch),
                       FAccountText(job.lines[i]));
        p.drawLine(QPointF(kMargin, kFooterRule), QPointF(kPageWidth - kMargin, kFooterRule));
        p.drawText(QPointF(kMargin, kFooterBaseline), file);
        QString number = QString("Page %1 of %2").arg(page).arg(pages);
        QFontMetricsF metrics(font, p.device());
        p.drawText(
            QPointF(kPageWidth - kMargin - metrics.horizontalAdvance(number), kFooterBaseline),
            number);
    }
    return p.end();
}
