#include "CheckResultLook.h"

#include "lists/FileListModel.h"
#include "lists/HashListModel.h"

#include <QPainter>
#include <QPainterPath>
#include <array>

namespace {

// The values 0, 1 and 2 index the icon array in CheckResultIcon, so both must keep the same order.
enum class TMark { Tick, Question, Cross };

// Results not named here, None among them, give the question mark; CheckResultIcon sorts out None
// before asking.
TMark MarkOf(TCheckResult result)
{
    switch (result) {
    case TCheckResult::Ok:
        return TMark::Tick;
    case TCheckResult::Mismatch:
    case TCheckResult::Missing:
    case TCheckResult::Unreadable:
        return TMark::Cross;
    default:
        return TMark::Question;
    }
}

// The mark on a transparent square of 16 units.
void DrawMark(QPainter& painter, TMark mark)
{
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen;
    pen.setWidthF(2.4);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    switch (mark) {
    case TMark::Tick: {
        pen.setColor(QColor(0x2e, 0x7d, 0x32));
        painter.setPen(pen);
        QPainterPath tick;
        tick.moveTo(3, 8.5);
        tick.lineTo(6.5, 12);
        tick.lineTo(13, 4);
        painter.drawPath(tick);
        break;
    }
    case TMark::Cross:
        pen.setColor(QColor(0xc6, 0x28, 0x28));
        painter.setPen(pen);
        painter.drawLine(QPointF(4, 4), QPointF(12, 12));
        painter.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    case TMark::Question: {
        pen.setColor(QColor(0xe6, 0x51, 0x00));
        painter.setPen(pen);
        QPainterPath hook;
        hook.moveTo(5, 6);
        hook.cubicTo(5, 1.5, 11.5, 1.5, 11.5, 5.5);
        hook.cubicTo(11.5, 8, 8, 8, 8, 10.5);
        painter.drawPath(hook);
        // The dot is filled without an outline: the 2.4 wide pen would enlarge its radius from 1.4
        // to 2.6 and run past the square's lower edge.
        painter.setPen(Qt::NoPen);
        painter.setBrush(pen.color());
        painter.drawEllipse(QPointF(8, 13.5), 1.4, 1.4);
        break;
    }
    }
}

QIcon DrawnIcon(TMark mark)
{
    QIcon icon;
    // The scale is 1 or 2, so the marks keep their 16-unit coordinates and stay sharp at double
    // size.
    for (const int size : {16, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.scale(size / 16.0, size / 16.0);
        DrawMark(painter, mark);
        // The painter must let go of the pixmap before the icon takes it.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// Names are tried in order of preference, and the first one the theme has wins.
QIcon ThemeIcon(std::initializer_list<const char*> names, TMark mark)
{
    for (const char* name : names) {
        const QIcon themed = QIcon::fromTheme(QLatin1String(name));
        if (!themed.isNull())
            return themed;
    }
    return DrawnIcon(mark);
}

QIcon IconOf(TMark mark)
{
    switch (mark) {
    case TMark::Tick:
        return ThemeIcon({"emblem-ok", "dialog-ok", "object-select"}, mark);
    case TMark::Cross:
        return ThemeIcon({"dialog-error", "process-stop"}, mark);
    case TMark::Question:
        break;
    }
    return ThemeIcon({"dialog-question", "help-about"}, mark);
}

} // namespace

QIcon CheckResultIcon(TCheckResult result)
{
    if (result == TCheckResult::None)
        return QIcon();
    // Made once: the theme is looked up and the marks drawn on the first use.
    static const std::array<QIcon, 3> icons {
        IconOf(TMark::Tick), IconOf(TMark::Question), IconOf(TMark::Cross)};
    // For example Mismatch gives Cross, value 2, and so the third icon.
    return icons[std::size_t(MarkOf(result))];
}

// The same three results get the cross in MarkOf; a change here belongs there too.
bool IsProblemResult(TCheckResult result)
{
    return result == TCheckResult::Mismatch || result == TCheckResult::Missing
        || result == TCheckResult::Unreadable;
}

QColor ProblemRowColor(const QColor& background)
{
    // Two fifths of the way to a red of about the background's lightness: its contrast with the
    // text colour changes little.
    const bool dark = background.lightness() < 128;
    const QColor red = dark ? QColor(0x8e, 0x1c, 0x1c) : QColor(0xff, 0x8a, 0x8a);
    // On white the target is (255, 138, 138): green goes from 255 by -117 * 2 / 5 = -46 to 209,
    // which gives (255, 209, 209).
    const auto mixed = [](int a, int b) { return a + (b - a) * 2 / 5; };
    return QColor(mixed(background.red(), red.red()), mixed(background.green(), red.green()),
        mixed(background.blue(), red.blue()));
}

void TCheckResultDelegate::initStyleOption(
    QStyleOptionViewItem* option, const QModelIndex& index) const
{
    // Comes first because it fills the option from the model and could overwrite what is set
    // below.
    QStyledItemDelegate::initStyleOption(option, index);
    const auto result = TCheckResult(index.data(THashListModel::ResultRole).toInt());
    if (result == TCheckResult::None)
        return;
    if (index.column() == THashListModel::ResultColumn) {
        option->icon = CheckResultIcon(result);
        // Without this flag the style neither draws the icon nor leaves room for it.
        option->features |= QStyleOptionViewItem::HasDecoration;
        // A square as high as the text, so the icon does not make the row taller.
        const int side = option->fontMetrics.height();
        option->decorationSize = QSize(side, side);
    }
    // Applies in every column, so the whole row is tinted. The base colour is read from the
    // palette at each call and so follows the list's background.
    if (IsProblemResult(result))
        option->backgroundBrush = ProblemRowColor(option->palette.color(QPalette::Base));
}

QColor SuccessTextColor(const QColor& background)
{
    // Light green on dark, dark green on light, with the same limit of 128 as ProblemRowColor.
    return background.lightness() < 128 ? QColor(0x81, 0xc7, 0x84) : QColor(0x1b, 0x5e, 0x20);
}

QColor ProblemTextColor(const QColor& background)
{
    return background.lightness() < 128 ? QColor(0xef, 0x9a, 0x9a) : QColor(0xb7, 0x1c, 0x1c);
}

void TRowMarkDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const QVariant mark = index.data(TFileListModel::MarkRole);
    if (!mark.isValid())
        return;
    const bool good = mark.toBool();
    if (index.column() == TFileListModel::PathColumn) {
        option->icon = CheckResultIcon(good ? TCheckResult::Ok : TCheckResult::Mismatch);
        option->features |= QStyleOptionViewItem::HasDecoration;
        const int side = option->fontMetrics.height();
        option->decorationSize = QSize(side, side);
    }
    if (!good)
        option->backgroundBrush = ProblemRowColor(option->palette.color(QPalette::Base));
}
