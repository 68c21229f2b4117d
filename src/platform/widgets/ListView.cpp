#include "ListView.h"

#include "platform/text/ListModel.h"
#include "platform/text/ShownText.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/FormLook.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QToolTip>
#include <algorithm>
#include <utility>

namespace {

// The selection as ascending, non-overlapping (first, last) row pairs.
std::vector<std::pair<qsizetype, qsizetype>> MergedRanges(const QItemSelection& selection)
{
    std::vector<std::pair<qsizetype, qsizetype>> ranges;
    ranges.reserve(std::size_t(selection.size()));
    for (const QItemSelectionRange& range : selection)
        ranges.emplace_back(range.top(), range.bottom());
    std::sort(ranges.begin(), ranges.end());
    std::vector<std::pair<qsizetype, qsizetype>> merged;
    for (const auto& range : ranges) {
        if (!merged.empty() && range.first <= merged.back().second + 1)
            merged.back().second = std::max(merged.back().second, range.second);
        else
            merged.push_back(range);
    }
    return merged;
}

} // namespace

TListView::TListView(QWidget* parent)
    : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(false);
    setShowGrid(true);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    QHeaderView* header = horizontalHeader();
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    connect(header, &QHeaderView::sectionClicked, this, &TListView::ColumnClick);
    AddSortKeys();
    UpdateRowHeight();
    UpdateInactiveSelection();
}

void TListView::AddSortKeys()
{
    const Qt::Key digits[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5, Qt::Key_6,
        Qt::Key_7, Qt::Key_8, Qt::Key_9};
    for (int column = 0; column < int(std::size(digits)); ++column) {
        auto* key = new QAction(this);
        // Through the shortcut map, which also finds the digit under Shift ("!" on most layouts).
        key->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | digits[column]));
        key->setShortcutContext(Qt::WidgetShortcut);
        connect(key, &QAction::triggered, this, [this, column] {
            if (model() != nullptr && column < model()->columnCount())
                emit ColumnClick(column);
        });
        addAction(key);
    }
}

void TListView::RequestContextMenuByKey()
{
    QModelIndex row = currentIndex();
    if (!row.isValid() && model() != nullptr && model()->rowCount() > 0)
        row = model()->index(0, 0);
    if (row.isValid())
        scrollTo(row);
    const QRect place = row.isValid() ? visualRect(row) : QRect();
    emit customContextMenuRequested(place.isValid() ? place.bottomLeft() : QPoint(0, 0));
}

void TListView::SetListModel(TListModel* model)
{
    listModel_ = model;
    setModel(model);
    // The header asks at every paint whether each column is wholly selected, looking at every
    // row, although it highlights nothing: with 10,000 rows selected that was a third of the
    // time the list took to paint. An empty selection of its own answers at once.
    horizontalHeader()->setSelectionModel(new QItemSelectionModel(model, horizontalHeader()));
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &TListView::SelectionChanged);
}

void TListView::SetHideSelection(bool hide)
{
    hideSelection_ = hide;
    UpdateInactiveSelection();
}

void TListView::SetFontColor(TColor color)
{
    fontColor_ = color;
    ApplyColors();
}

void TListView::SetBackgroundColor(TColor color)
{
    backgroundColor_ = color;
    ApplyColors();
}

void TListView::ApplyColors()
{
    // System colours are taken from the toolkit's palette for this kind of widget.
    const QPalette system = QApplication::palette(this);
    QPalette colours = palette();
    colours.setColor(QPalette::Text, ColorToQColor(fontColor_, system));
    colours.setColor(QPalette::Base, ColorToQColor(backgroundColor_, system));
    setPalette(colours);
}

std::vector<qsizetype> TListView::SelectedRows() const
{
    std::vector<qsizetype> rows;
    if (selectionModel() == nullptr)
        return rows;
    for (const auto& [first, last] : MergedRanges(selectionModel()->selection())) {
        for (qsizetype row = first; row <= last; ++row)
            rows.push_back(row);
    }
    return rows;
}

qsizetype TListView::SelectedCount() const
{
    if (selectionModel() == nullptr)
        return 0;
    qsizetype count = 0;
    for (const auto& [first, last] : MergedRanges(selectionModel()->selection()))
        count += last - first + 1;
    return count;
}

void TListView::SelectAllRows()
{
    if (model() != nullptr && model()->rowCount() > 0)
        SelectRows(0, model()->rowCount() - 1);
}

void TListView::DeselectAllRows()
{
    if (selectionModel() != nullptr)
        selectionModel()->clearSelection();
}

void TListView::SelectRows(qsizetype first, qsizetype last)
{
    if (model() == nullptr || first > last || model()->columnCount() == 0)
        return;
    const QItemSelection rows(
        model()->index(int(first), 0), model()->index(int(last), model()->columnCount() - 1));
    selectionModel()->select(rows, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

QString TListView::CutOffText(const QModelIndex& index) const
{
    if (!index.isValid())
        return {};
    const QString text = index.data().toString();
    if (text.isEmpty())
        return {};
    // The delegate's size hint is the text's width with the margins it paints it within, so a
    // hint wider than the cell is exactly a text that the delegate elides.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QRect cell = visualRect(index);
    option.rect = cell;
    if (itemDelegateForIndex(index)->sizeHint(option, index).width() <= cell.width())
        return {};
    return text;
}

void TListView::keyPressEvent(QKeyEvent* event)
{
    // Qt's item views would copy the current cell's text.
    if (event->matches(QKeySequence::Copy)) {
        event->accept();
        emit CopyKeyPressed();
        return;
    }
    const bool menuKey = event->key() == Qt::Key_Menu
        || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    if (menuKey && contextMenuPolicy() == Qt::CustomContextMenu) {
        event->accept();
        RequestContextMenuByKey();
        return;
    }
    QTableView::keyPressEvent(event);
}

bool TListView::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QTableView::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    // A tooltip of the cell's own (the model's) comes before the cut-off text; both within the
    // limit of a shown text.
    QString text = ShownText(index.data(Qt::ToolTipRole).toString());
    if (text.isEmpty())
        text = CutOffText(index);
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), text, viewport(), visualRect(index));
    return true;
}

void TListView::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // Once the view has a model, Qt no longer passes a font set before the first show on to
        // the column header, which kept its design font after a restart.
        horizontalHeader()->setFont(font());
        UpdateRowHeight();
    } else if (event->type() == QEvent::PaletteChange)
        UpdateInactiveSelection();
}

void TListView::UpdateRowHeight()
{
    // One fixed height for every row keeps the view fast with many rows.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
}

void TListView::UpdateInactiveSelection()
{
    QPalette colours = palette();
    const QPalette::ColorRole fill = hideSelection_ ? QPalette::Base : QPalette::Highlight;
    const QPalette::ColorRole ink = hideSelection_ ? QPalette::Text : QPalette::HighlightedText;
    const QBrush highlight = colours.brush(QPalette::Active, fill);
    const QBrush highlightedText = colours.brush(QPalette::Active, ink);
    // Setting the palette raises another palette change; stop once it holds these brushes.
    if (colours.brush(QPalette::Inactive, QPalette::Highlight) == highlight
        && colours.brush(QPalette::Inactive, QPalette::HighlightedText) == highlightedText)
        return;
    colours.setBrush(QPalette::Inactive, QPalette::Highlight, highlight);
    colours.setBrush(QPalette::Inactive, QPalette::HighlightedText, highlightedText);
    setPalette(colours);
}

TRepaintSuspension::TRepaintSuspension(QWidget& widget)
    : widget_(widget)
    , wasEnabled_(widget.updatesEnabled())
{
    widget_.setUpdatesEnabled(false);
}

TRepaintSuspension::~TRepaintSuspension()
{
    widget_.setUpdatesEnabled(wasEnabled_);
}

void SetUpListView(TListView& view, TListModel* model, const TListViewDesign& design)
{
    view.setObjectName(design.objectName);
    view.setAccessibleName(design.accessibleName);
    view.setAccessibleDescription(design.accessibleDescription);
    view.setFont(ListFont());
    view.SetListModel(model);
    for (int column = 0; column < int(design.columnWidths.size()); ++column)
        view.setColumnWidth(column, design.columnWidths[std::size_t(column)]);
}

void ConnectListViewHandlers(TListView& view, QObject* owner, const TListViewHandlers& handlers)
{
    QAbstractItemModel* model = view.model();
    const auto changed = [changed = handlers.changed] { changed(); };
    QObject::connect(model, &QAbstractItemModel::rowsInserted, owner, changed);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, owner, changed);
    QObject::connect(model, &QAbstractItemModel::modelReset, owner, changed);
    QObject::connect(model, &QAbstractItemModel::dataChanged, owner, changed);
    QObject::connect(&view, &TListView::SelectionChanged, owner, [handlers] {
        Application().Guard([&handlers] {
            handlers.selected();
            handlers.changed();
        });
    });
    QObject::connect(
        &view, &TListView::ColumnClick, owner, [columnClick = handlers.columnClick](int column) {
            Application().Guard([&columnClick, column] { columnClick(column); });
        });
}
