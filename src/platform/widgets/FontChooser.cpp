#include "FontChooser.h"

#include "Application.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The sample line of Qt's font dialog, named for its own tests; nullptr where a version of the
// toolkit names it otherwise, and then the sample just keeps its colour.
QLineEdit* FontDialogSample(QFontDialog& fonts)
{
    return fonts.findChild<QLineEdit*>(QStringLiteral("qt_fontDialog_sampleEdit"));
}

} // namespace

TFontChooser::TFontChooser(const QFont& font, const QColor& color, QWidget* parent)
    : QDialog(parent)
    , fonts_(new QFontDialog(this))
    , colorButton_(new QPushButton(this))
    , askedFamily_(font.family())
    , shownFamily_(ShownFamily(font))
    , color_(color)
{
    setObjectName(QStringLiteral("FontChooser"));
    // The toolkit's dialog as a part of this one, without buttons of its own.
    fonts_->setWindowFlags(Qt::Widget);
    fonts_->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    fonts_->setSizeGripEnabled(false);
    fonts_->installEventFilter(this);
    QFont shown = font;
    shown.setFamily(shownFamily_);
    fonts_->setCurrentFont(shown);
    setWindowTitle(fonts_->windowTitle());
    sample_ = FontDialogSample(*fonts_);

    auto* colorLabel = new QLabel(tr("色(&C):"), this);
    colorLabel->setBuddy(colorButton_);
    colorButton_->setObjectName(QStringLiteral("FontColorButton"));
    colorButton_->setAccessibleName(tr("色"));
    // Enter confirms the chooser, also right after a colour was picked.
    colorButton_->setAutoDefault(false);
    connect(colorButton_, &QPushButton::clicked, this,
        [this] { Application().Guard([this] { ChooseColor(); }); });
    auto* colorRow = new QHBoxLayout;
    colorRow->addStretch();
    colorRow->addWidget(colorLabel);
    colorRow->addWidget(colorButton_);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(tr("キャンセル"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fonts_);
    layout->addLayout(colorRow);
    layout->addWidget(buttons);
    ShowColor();
}

QString TFontChooser::ShownFamily(const QFont& font)
{
    if (QFontDatabase::hasFamily(font.family()))
        return font.family();
    return QFontInfo(font).family();
}

QFont TFontChooser::SelectedFont() const
{
    QFont chosen = fonts_->currentFont();
    if (chosen.family() == shownFamily_)
        chosen.setFamily(askedFamily_);
    return chosen;
}

bool TFontChooser::eventFilter(QObject* watched, QEvent* event)
{
    // The font dialog inside is a dialog too: Escape would hide it alone, and Enter, with no
    // button of its own to press, would do nothing. Both act on the chooser.
    if (watched == fonts_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Cancel)) {
            reject();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFontChooser::ChooseColor()
{
    QColor chosen = color_;
    if (!Application().Dialogs().ChooseColor(chosen))
        return;
    color_ = chosen;
    ShowColor();
}

void TFontChooser::ShowColor()
{
    QPixmap swatch(40, 14);
    swatch.fill(color_);
    colorButton_->setIcon(swatch);
    colorButton_->setIconSize(swatch.size());
    if (sample_ != nullptr) {
        QPalette colours = sample_->palette();
        colours.setColor(QPalette::Text, color_);
        sample_->setPalette(colours);
    }
}
