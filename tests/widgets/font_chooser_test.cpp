// The font chooser: it starts on the font and colour given, shows a stand-in for a family that is
// not installed without losing the family's name, and chooses the colour through the colour
// chooser.
#include "platform/text/InterfaceTranslation.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/FontChooser.h"
#include "platform/widgets/QtDialogs.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

QFont PointFont(const QString& family, int points)
{
    QFont font(family);
    font.setPointSize(points);
    return font;
}

// A family the stored settings name and this machine lacks, drawn with an installed stand-in.
const QString Uninstalled = QStringLiteral("ＭＳ ゴシック");

QColor SampleColor(const TFontChooser& chooser)
{
    const auto* sample
        = chooser.FontDialog()->findChild<QLineEdit*>(QStringLiteral("qt_fontDialog_sampleEdit"));
    return sample != nullptr ? sample->palette().color(QPalette::Text) : QColor();
}

} // namespace

TEST(FontChooser, StartsOnTheFontGivenAndTheSampleShowsTheColour)
{
    const TFontChooser chooser(PointFont(QStringLiteral("DejaVu Serif"), 13), Qt::red);
    EXPECT_EQ(chooser.FontDialog()->currentFont().family(), "DejaVu Serif");
    EXPECT_EQ(chooser.FontDialog()->currentFont().pointSize(), 13);
    EXPECT_EQ(chooser.SelectedFont().family(), "DejaVu Serif");
    EXPECT_EQ(chooser.SelectedColor(), QColor(Qt::red));
    EXPECT_EQ(SampleColor(chooser), QColor(Qt::red));
}

TEST(FontChooser, AFamilyThatIsNotInstalledShowsItsStandInAndKeepsItsName)
{
    Application(); // registers the stand-ins of the Japanese font names
    ASSERT_FALSE(QFontDatabase::hasFamily(Uninstalled));
    const QFont stored = PointFont(Uninstalled, 9);
    const QString standIn = TFontChooser::ShownFamily(stored);
    ASSERT_NE(standIn, Uninstalled);
    TFontChooser chooser(stored, Qt::black);
    EXPECT_EQ(chooser.FontDialog()->currentFont().family(), standIn);
    EXPECT_EQ(chooser.SelectedFont().family(), Uninstalled);
    EXPECT_EQ(chooser.SelectedFont().pointSize(), 9);
    chooser.FontDialog()->setCurrentFont(PointFont(QStringLiteral("DejaVu Sans"), 9));
    EXPECT_EQ(chooser.SelectedFont().family(), "DejaVu Sans");
}

TEST(FontChooser, TheColourControlChoosesThroughTheColourChooser)
{
    TScopedScriptedDialogs dialogs;
    dialogs->colorAnswers = {QColor(Qt::blue), std::nullopt};
    TFontChooser chooser(PointFont(QStringLiteral("DejaVu Sans"), 10), Qt::green);
    chooser.ColorButton()->click();
    chooser.ColorButton()->click();
    EXPECT_EQ(dialogs->colorsOffered, (std::vector<QColor> {Qt::green, Qt::blue}));
    EXPECT_EQ(chooser.SelectedColor(), QColor(Qt::blue));
    EXPECT_EQ(SampleColor(chooser), QColor(Qt::blue));
}

// Keys in the font dialog's fields act on the whole chooser: Enter confirms, Escape cancels.
TEST(FontChooser, EnterAndEscapeInItsFieldsConfirmOrCancelTheChooser)
{
    for (const auto& [key, result] : {std::pair {Qt::Key_Return, QDialog::Accepted},
             std::pair {Qt::Key_Escape, QDialog::Rejected}}) {
        TFontChooser chooser(PointFont(QStringLiteral("DejaVu Sans"), 10), Qt::black);
        chooser.show();
        auto* field = chooser.FontDialog()->findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        QTest::keyClick(field, key);
        EXPECT_EQ(chooser.result(), result) << key;
        EXPECT_FALSE(chooser.isVisible());
        EXPECT_TRUE(chooser.FontDialog()->isVisibleTo(&chooser));
    }
}

// The program's dialogs run the chooser; confirming it unchanged gives back the font and colour
// it was started on, the family name included.
TEST(FontChooser, ConfirmedUnchangedTheDialogsGiveBackWhatTheyWereGiven)
{
    Application();
    QFont font = PointFont(Uninstalled, 11);
    QColor color(0x10, 0x20, 0x30);
    // Confirms the chooser once it is up.
    QString shown;
    QTimer confirm;
    QObject::connect(&confirm, &QTimer::timeout, [&] {
        if (auto* chooser = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            shown = chooser->metaObject()->className();
            chooser->accept();
        }
    });
    confirm.start(10);
    TQtDialogs dialogs;
    ASSERT_TRUE(dialogs.ChooseFont(font, color));
    EXPECT_EQ(shown, "TFontChooser");
    EXPECT_EQ(font.family(), Uninstalled);
    EXPECT_EQ(font.pointSize(), 11);
    EXPECT_EQ(color, QColor(0x10, 0x20, 0x30));
}

// The chooser's own texts and the toolkit's font dialog inside it speak the interface language,
// and its controls' access keys stay apart in each.
TEST(FontChooser, SpeaksTheInterfaceLanguageWithAccessKeysApart)
{
    static const QRegularExpression japanese(
        QStringLiteral("[\\x{3000}-\\x{30FF}\\x{4E00}-\\x{9FFF}\\x{FF00}-\\x{FFEF}]"));
    struct Case
    {
        const char* language;
        const char* colorLabel;
        const char* cancel;
    };
    for (const Case& c : {Case {"ja", "色(&C):", "キャンセル"}, Case {"en", "&Color:", "Cancel"}}) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(SetInterfaceLanguage(QString::fromLatin1(c.language)));
        const TFontChooser chooser(PointFont(QStringLiteral("DejaVu Sans"), 10), Qt::black);
        QStringList captions;
        for (const QLabel* label : chooser.findChildren<QLabel*>())
            captions << label->text();
        for (const QAbstractButton* button : chooser.findChildren<QAbstractButton*>())
            captions << button->text();
        for (const QGroupBox* group : chooser.findChildren<QGroupBox*>())
            captions << group->title();
        EXPECT_TRUE(captions.contains(QString::fromUtf8(c.colorLabel)))
            << captions.join(u'|').toStdString();
        EXPECT_TRUE(captions.contains(QString::fromUtf8(c.cancel)))
            << captions.join(u'|').toStdString();
        QMap<QChar, QString> keys;
        for (const QString& caption : captions) {
            if (c.language == std::string("en"))
                EXPECT_FALSE(caption.contains(japanese)) << caption.toStdString();
            const qsizetype mark = caption.indexOf(QRegularExpression(QStringLiteral("&[^&]")));
            if (mark < 0)
                continue;
            const QChar key = caption[mark + 1].toLower();
            EXPECT_FALSE(keys.contains(key))
                << caption.toStdString() << " and " << keys.value(key).toStdString();
            keys.insert(key, caption);
        }
        // Qt's own labels are Japanese where Qt's Japanese translation is installed.
        if (c.language == std::string("ja") && ToolkitTranslationLoaded()) {
            EXPECT_TRUE(std::any_of(captions.begin(), captions.end(), [](const QString& caption) {
                return caption.contains(japanese) && caption != u"色(&C):";
            })) << captions.join(u'|').toStdString();
        }
    }
    SetInterfaceLanguage(QStringLiteral("ja"));
}
