// Every window in each interface language: no text a person sees (titles, captions, menu items,
// headers, cells the program words, tooltips, accessible names, boxes and file dialogs) is in the
// other language, and no two controls of a window, nor two items of a menu, share an access key.
#include "platform/base/DigestAlgorithms.h"
#include "platform/text/InterfaceTranslation.h"
#include "settings_fixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabBar>
#include <QTreeWidget>
#include <map>
#include <set>

namespace {

// Kana, the CJK ideographs, the ideographic punctuation and the full-width forms.
const QRegularExpression JapaneseScript(QStringLiteral(
    "[\\x{3000}-\\x{30FF}\\x{3400}-\\x{9FFF}\\x{F900}-\\x{FAFF}\\x{FF00}-\\x{FFEF}]"));

// Words that read the same in both languages: names, and the few texts the Japanese design gives
// in Latin letters.
bool IsNeutralWord(const QString& word)
{
    static const std::set<QString> neutral = [] {
        std::set<QString> words {"Orvex", "orvex", "About", "OK", "Cancel", "URL", "Mail",
            "Version", "Bits", "GNU", "md5sum", "md5", "csv", "UTF", "readme", "txt", "https",
            "example", "org"};
        static const QRegularExpression letters(QStringLiteral("[A-Za-z]+"));
        for (const TDigestAlgorithmRow& row : DigestAlgorithmTable) {
            for (const QRegularExpressionMatch& match : letters.globalMatch(
                     QString::fromUtf8(row.typeText.data(), qsizetype(row.typeText.size()))))
                words.insert(match.captured());
        }
        return words;
    }();
    return neutral.count(word) > 0;
}

// True when `text` is in the language other than `language`: Japanese script in the English
// interface; in the Japanese one, a text without Japanese script that holds a word of three or
// more Latin letters which is not a name.
bool InOtherLanguage(const QString& text, const QString& language)
{
    if (language != u"ja")
        return text.contains(JapaneseScript);
    if (text.contains(JapaneseScript))
        return false;
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{3,}"));
    for (const QRegularExpressionMatch& match : word.globalMatch(text)) {
        if (!IsNeutralWord(match.captured()))
            return true;
    }
    return false;
}

// The access key of a caption ("&File" gives "f"), empty without one.
QString AccessKey(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] == u'&') {
            ++i;
            continue;
        }
        return caption[i + 1].toLower();
    }
    return QString();
}

// What a window shows, each text with where it stands.
class TShownTexts
{
public:
    void Add(const QString& where, const QString& text)
    {
        if (!text.isEmpty())
            texts.emplace_back(where, text);
    }

    void AddWidget(const QWidget& widget)
    {
        const QString name = widget.objectName().isEmpty()
            ? QString::fromLatin1(widget.metaObject()->className())
            : widget.objectName();
        Add(name + QStringLiteral(" title"), widget.windowTitle());
        Add(name + QStringLiteral(" tooltip"), widget.toolTip());
        Add(name + QStringLiteral(" accessible name"), widget.accessibleName());
        Add(name + QStringLiteral(" accessible description"), widget.accessibleDescription());
        if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
            Add(name, button->text());
        if (const auto* label = qobject_cast<const QLabel*>(&widget))
            Add(name, label->text());
        if (const auto* group = qobject_cast<const QGroupBox*>(&widget))
            Add(name, group->title());
        if (const auto* memo = qobject_cast<const QPlainTextEdit*>(&widget);
            memo && memo->isReadOnly())
            Add(name, memo->toPlainText());
        if (const auto* selector = qobject_cast<const QComboBox*>(&widget)) {
            for (int i = 0; i < selector->count(); ++i)
                Add(name + QStringLiteral(" entry"), selector->itemText(i));
        }
        if (const auto* tabs = qobject_cast<const QTabBar*>(&widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                Add(name + QStringLiteral(" tab"), tabs->tabText(i));
        }
        if (const auto* menu = qobject_cast<const QMenu*>(&widget)) {
            Add(name, menu->title());
            for (const QAction* item : menu->actions()) {
                Add(name + QStringLiteral(" item"), item->text());
                Add(name + QStringLiteral(" item tooltip"), item->toolTip());
            }
        }
        if (const auto* view = qobject_cast<const QAbstractItemView*>(&widget))
            AddModel(name, *view->model());
    }

    // The headers, and the cells with their tooltips: the lists of these tests hold only texts the
    // program words (result words) and neutral data.
    void AddModel(const QString& name, const QAbstractItemModel& model)
    {
        for (int column = 0; column < model.columnCount(); ++column)
            Add(name + QStringLiteral(" header"),
                model.headerData(column, Qt::Horizontal).toString());
        for (int row = 0; row < std::min(model.rowCount(), 20); ++row) {
            for (int column = 0; column < model.columnCount(); ++column) {
                const QModelIndex cell = model.index(row, column);
                Add(name + QStringLiteral(" cell"), cell.data().toString());
                Add(name + QStringLiteral(" cell tooltip"), cell.data(Qt::ToolTipRole).toString());
            }
        }
    }

    void AddBoxes(const TScriptedDialogs& dialogs)
    {
        for (const TRecordedBox& box : dialogs.boxes) {
            Add(u"box title"_qs, box.title);
            Add(u"box"_qs, box.text);
            for (const QString& button : box.buttons)
                Add(u"box button"_qs, button);
        }
        for (const TFileDialog& dialog : dialogs.fileDialogsShown) {
            Add(u"file dialog title"_qs, dialog.title);
            for (const TFileType& type : dialog.types)
                Add(u"file dialog type"_qs, type.label);
        }
    }

    std::vector<std::pair<QString, QString>> texts;
};

// The captions holding access keys, per scope: the window's own controls and menu bar, and each
// menu apart.
std::map<QString, QStringList> AccessKeyScopes(QWidget& window)
{
    std::map<QString, QStringList> scopes;
    QStringList& own = scopes[u"window"_qs];
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        own << button->text();
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->buddy() != nullptr)
            own << label->text();
    }
    for (const QGroupBox* group : window.findChildren<QGroupBox*>())
        own << group->title();
    for (const QMenuBar* bar : window.findChildren<QMenuBar*>()) {
        for (const QAction* menu : bar->actions())
            own << menu->text();
    }
    for (const QMenu* menu : window.findChildren<QMenu*>()) {
        QStringList& items
            = scopes[menu->objectName().isEmpty() ? menu->title() : menu->objectName()];
        for (const QAction* item : menu->actions())
            items << item->text();
    }
    return scopes;
}

struct TWindowCase
{
    const char* name;
    QWidget& (*window)(TForms& forms);
    // Shows the window and makes it ask what it asks (boxes, file dialogs, the results it words).
    void (*use)(TForms& forms, TScriptedDialogs& dialogs, const QString& scratch);
};

void UseMainWindow(TForms& forms, TScriptedDialogs& dialogs, const QString& scratch)
{
    TMainForm& main = *forms.MainForm;
    for (int i = 0; i < 4; ++i)
        dialogs.fileAnswers.push_back(std::nullopt);
    main.AddFilesMenuItemClick();
    main.AddFolderMenuItemClick();
    main.LoadMenuItemClick();
    main.SaveMenuItemClick();
    // A list with no values, and the question before the list is cleared (the rows would be data).
    QFile empty(scratch + QStringLiteral("/empty.md5"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.write(QByteArray(1, '\0'));
    empty.close();
    main.LoadDigestListIntoWindow(empty.fileName());
    dialogs.confirmAnswers.push_back(false);
    main.clearButtonClick();
}

void UseDigestListWindow(TForms& forms, TScriptedDialogs& dialogs, const QString&)
{
    THashListForm& list = *forms.HashListForm;
    list.show();
    forms.AddHashValueForm->AddHashValueMemo->setPlainText(
        QStringLiteral("11111111111111111111111111111111  a\n"));
    forms.AddHashValueForm->AddBitBtnClick();
    list.SelectAllButtonClick();
    list.CompareBitBtnClick();
    dialogs.fileAnswers.push_back(std::nullopt);
    list.SaveResultsButtonClick();
    dialogs.confirmAnswers.push_back(false);
    list.AllClearButtonClick();
}

void UsePasteWindow(TForms& forms, TScriptedDialogs&, const QString&)
{
    TAddHashValueForm& paste = *forms.AddHashValueForm;
    paste.show();
    paste.AddHashValueMemo->setPlainText(QStringLiteral("no values"));
    paste.AddBitBtnClick();
    paste.AddHashValueMemo->setPlainText(QStringLiteral("11111111111111111111111111111111"));
    paste.AddBitBtnClick();
}

void UseSettingsDialog(TForms& forms, TScriptedDialogs&, const QString&)
{
    forms.MainForm->SettingMainMenuClick();
}

void UseAbout(TForms& forms, TScriptedDialogs&, const QString&)
{
    forms.MainForm->A2Click();
}

// The adding and progress windows show their texts as they are made.
void UseNothing(TForms&, TScriptedDialogs&, const QString&) { }

const TWindowCase WindowCases[] = {
    {"MainWindow", [](TForms& f) -> QWidget& { return *f.MainForm; }, UseMainWindow},
    {"DigestListWindow", [](TForms& f) -> QWidget& { return *f.HashListForm; },
        UseDigestListWindow},
    {"PasteWindow", [](TForms& f) -> QWidget& { return *f.AddHashValueForm; }, UsePasteWindow},
    {"SettingsDialog", [](TForms& f) -> QWidget& { return *f.ConfigForm; }, UseSettingsDialog},
    {"About", [](TForms& f) -> QWidget& { return *f.AboutForm; }, UseAbout},
    {"AddingWindow", [](TForms& f) -> QWidget& { return *f.ProcessingForm; }, UseNothing},
    {"ProgressWindow", [](TForms& f) -> QWidget& { return *f.GetHashValProcessingForm; },
        UseNothing},
};

const char* const Languages[] = {"ja", "en"};

} // namespace

class InterfaceLanguageTest
    : public SettingsTest,
      public ::testing::WithParamInterface<std::tuple<TWindowCase, const char*>>
{
protected:
    InterfaceLanguageTest()
    {
        EXPECT_TRUE(SetInterfaceLanguage(Language()));
        Start();
        QCoreApplication::processEvents();
    }
    // The other tests run in the program's own language.
    ~InterfaceLanguageTest() override
    {
        forms.reset();
        SetInterfaceLanguage(u"ja"_qs);
    }

    const TWindowCase& Window() const { return std::get<0>(GetParam()); }
    QString Language() const { return QString::fromLatin1(std::get<1>(GetParam())); }

    QTemporaryDir scratch;
};

TEST_P(InterfaceLanguageTest, ShowsNoTextOfTheOtherLanguage)
{
    Window().use(*forms, *dialogs, scratch.path());
    QCoreApplication::processEvents();
    QWidget& window = Window().window(*forms);
    TShownTexts shown;
    shown.AddWidget(window);
    for (const QWidget* child : window.findChildren<QWidget*>())
        shown.AddWidget(*child);
    shown.AddBoxes(*dialogs);
    ASSERT_FALSE(shown.texts.empty());
    for (const auto& [where, text] : shown.texts)
        EXPECT_FALSE(InOtherLanguage(text, Language()))
            << where.toStdString() << ": " << text.toStdString();
}

TEST_P(InterfaceLanguageTest, NoTwoControlsShareAnAccessKey)
{
    for (const auto& [scope, captions] : AccessKeyScopes(Window().window(*forms))) {
        std::map<QString, QString> owners;
        for (const QString& caption : captions) {
            const QString key = AccessKey(caption);
            if (key.isEmpty())
                continue;
            const auto [owner, fresh] = owners.emplace(key, caption);
            EXPECT_TRUE(fresh) << scope.toStdString() << ": " << caption.toStdString() << " and "
                               << owner->second.toStdString() << " both take Alt+"
                               << key.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, InterfaceLanguageTest,
    ::testing::Combine(::testing::ValuesIn(WindowCases), ::testing::ValuesIn(Languages)),
    [](const ::testing::TestParamInfo<InterfaceLanguageTest::ParamType>& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param);
    });

// Lists and the settings are read back by the program and by other tools: the same bytes in every
// language. Only the CSV's caption line, which people read, follows the language.
class FilesInEveryLanguageTest : public SettingsTest
{
protected:
    ~FilesInEveryLanguageTest() override
    {
        forms.reset();
        SetInterfaceLanguage(u"ja"_qs);
    }

    struct TWritten
    {
        QByteArray md5sum;
        QByteArray csv;
        QByteArray utf8;
        QByteArray settings;
    };

    static QByteArray ReadAll(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    TWritten WriteAll(const QString& language)
    {
        EXPECT_TRUE(SetInterfaceLanguage(language));
        QFile::remove(File());
        Start();
        const QString data = scratch.filePath(u"データ.txt"_qs);
        QFile file(data);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("abc");
        // The same time stamp in both languages' runs, which may fall in different seconds; set
        // after the bytes are written out, which would otherwise stamp the file again at close.
        EXPECT_TRUE(file.flush());
        EXPECT_TRUE(file.setFileTime(QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)),
            QFileDevice::FileModificationTime));
        file.close();
        Main().FormDropFiles({QFile::encodeName(data)});
        Main().selectAllButtonClick();
        Main().digestComboBox->setCurrentText(u"MD5"_qs);
        Main().execButtonClick();
        TWritten written;
        const std::pair<int, QByteArray*> types[]
            = {{1, &written.md5sum}, {2, &written.csv}, {3, &written.utf8}};
        for (const auto& [type, bytes] : types) {
            const QString list
                = scratch.filePath(language + QStringLiteral("_list") + QString::number(type));
            dialogs->fileAnswers.push_back(list);
            dialogs->fileTypeAnswers.push_back(type);
            Main().SaveMenuItemClick();
            *bytes = ReadAll(list + (type == 2 ? u".csv"_qs : u".md5"_qs));
        }
        Close();
        written.settings = ReadAll(File());
        return written;
    }

    QTemporaryDir scratch;
};

TEST_F(FilesInEveryLanguageTest, AreWrittenWithTheSameBytes)
{
    const TWritten japanese = WriteAll(u"ja"_qs);
    const TWritten english = WriteAll(u"en"_qs);
    EXPECT_TRUE(japanese.md5sum.startsWith("900150983cd24fb0d6963f7d28e17f72 *"))
        << japanese.md5sum.toStdString();
    EXPECT_EQ(english.md5sum, japanese.md5sum);
    EXPECT_EQ(english.utf8, japanese.utf8);
    EXPECT_FALSE(japanese.settings.isEmpty());
    EXPECT_EQ(english.settings, japanese.settings);
    // The CSV: its caption line in the language, its rows alike.
    const qsizetype japaneseRows = japanese.csv.indexOf("\r\n");
    const qsizetype englishRows = english.csv.indexOf("\r\n");
    ASSERT_GT(japaneseRows, 0);
    ASSERT_GT(englishRows, 0);
    EXPECT_EQ(english.csv.mid(englishRows), japanese.csv.mid(japaneseRows));
    EXPECT_TRUE(english.csv.startsWith("\"File name\"")) << english.csv.toStdString();
}
