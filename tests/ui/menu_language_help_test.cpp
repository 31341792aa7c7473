/*
 * Tests the main window's language menu, the language stored in settings, the web and PDF menu
 * links, and the help menu's assistant items. The active language lives in the process-wide
 * Localizer(), so MenuTest resets it after each test. TUrlRecorder catches the addresses passed to
 * the desktop, so triggering a link starts no browser. Each test builds its window with Create()
 * and finds widgets and actions by object name.
 */
#include "MasterTestSupport.h"

#include "locale/ulocalize.h"
#include "ui/FHelpWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QLineEdit>
#include <QMenu>
#include <QUrl>

namespace {

// Takes the addresses the desktop would open instead of starting a browser.
class TUrlRecorder : public QObject
{
    Q_OBJECT

public:
    // Registers this object for the http, https and file schemes, so each address the desktop
    // would open for them is appended to Urls instead.
    TUrlRecorder()
    {
        for (const char *scheme : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "Open");
    }
    // The handlers are global, so they must be removed here; otherwise they would still point at
    // this object after it is destroyed.
    ~TUrlRecorder() override
    {
        for (const char *scheme : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }

    QList<QUrl> Urls;

public slots:
    void Open(const QUrl &url) { Urls << url; }
};

class MenuTest : public MasterTest
{
protected:
    void TearDown() override
    {
        // The language outlives the window, so a test that switched it would leave later tests
        // running in that language.
        if (Localizer().LanguageIndex() != 0)
            Localizer().SetLanguage(0);
    }

    // Collects the names of all checked language items; tests compare the result with a
    // one-element list, which proves that exactly one item is checked.
    static QStringList CheckedLanguages(const TMaster &master)
    {
        QStringList checked;
        for (const QAction *item : Get<QMenu>(master, "mnuSprache")->actions())
            if (item->isChecked())
                checked << item->objectName();
        return checked;
    }
};

TEST_F(MenuTest, LanguageItemsAreRadioItemsTaggedInTableOrder)
{
    auto master = Create();
    const QList<QAction *> items = Get<QMenu>(*master, "mnuSprache")->actions();
    ASSERT_EQ(items.size(), LanguageCount);
    // The order must match the language table, because each item's data() holds its index. For
    // example, mnuSpracheFra carries 2.
    const char *names[] = {"mnuSpracheDeu", "mnuSpracheEng", "mnuSpracheFra", "mnuSpracheIta", "mnuSpracheSpa",
                           "mnuSprachePor", "mnuSpracheNed", "mnuSpracheUng", "mnuSpracheCze", "mnuSpracheSlk"};
    for (int i = 0; i < LanguageCount; ++i) {
        EXPECT_EQ(items[i]->objectName(), QLatin1String(names[i]));
        EXPECT_EQ(items[i]->data().toInt(), i);
        EXPECT_TRUE(items[i]->isCheckable());
    }
    // With no stored language, index 0 (German) is the checked item.
    EXPECT_EQ(CheckedLanguages(*master), QStringList{QStringLiteral("mnuSpracheDeu")}) << "checked from the start";
}

// Whoever cannot read the current language still finds their own.
TEST_F(MenuTest, EveryLanguageNamesItselfInEveryLanguage)
{
    const QStringList names = {"Deutsch",    "English", "Français", "Italiano", "Español",
                               "Português", "Nederlands", "Magyar", "Čeština", "Slovenčina"};
    auto master = Create();
    const QList<QAction *> items = Get<QMenu>(*master, "mnuSprache")->actions();
    ASSERT_EQ(items.size(), LanguageCount);
    // Walking backwards makes the first trigger move away from the default index 0, and the last
    // trigger returns to it.
    for (int language = LanguageCount - 1; language >= 0; --language) {
        items[language]->trigger();
        ASSERT_EQ(Localizer().LanguageIndex(), language);
        QStringList shown;
        for (const QAction *item : items)
            shown << item->text();
        // Each item keeps its own native name whatever language is active. The language code is
        // printed on failure to identify the language that broke.
        EXPECT_EQ(shown, names) << LanguageTable[language].Code;
        EXPECT_EQ(CheckedLanguages(*master), QStringList{items[language]->objectName()});
    }
}

TEST_F(MenuTest, FirstStartInFrenchShowsTheFrenchSampleCard)
{
    // Storing Sprache=2 before Create() stands for a French choice from an earlier run, so the
    // sample card is expected in French.
    Settings().WriteInteger(QString(), QStringLiteral("Sprache"), 2);
    auto master = Create();
    EXPECT_EQ(Get<QLineEdit>(*master, "edName")->text(), QStringLiteral("Jean Dupont"));
    EXPECT_EQ(master->Document().Adresse().last(), QStringLiteral("69002 Lyon"));
    EXPECT_EQ(CheckedLanguages(*master), QStringList{QStringLiteral("mnuSpracheFra")});
}

TEST_F(MenuTest, EnglishIsStoredCheckedAloneAndUsedOnTheNextStart)
{
    auto master = Create();
    // In this test the news item shows only while German is active: it is hidden under French and
    // English and shown again under German.
    auto *news = Get<QAction>(*master, "mnuNewsUpdates");
    EXPECT_TRUE(news->isVisible());
    Get<QAction>(*master, "mnuSpracheFra")->trigger();
    EXPECT_FALSE(news->isVisible());
    Get<QAction>(*master, "mnuSpracheEng")->trigger();

    // The default of -1 makes a missing key fail instead of passing by chance.
    EXPECT_EQ(Settings().ReadInteger(QString(), QStringLiteral("Sprache"), -1), 1);
    EXPECT_EQ(CheckedLanguages(*master), QStringList{QStringLiteral("mnuSpracheEng")});
    EXPECT_EQ(Get<QMenu>(*master, "mnuDatei")->title(), QStringLiteral("&File"));
    EXPECT_FALSE(news->isVisible());

    Get<QAction>(*master, "mnuSpracheDeu")->trigger();
    EXPECT_TRUE(news->isVisible());
    EXPECT_EQ(Get<QMenu>(*master, "mnuDatei")->title(), QStringLiteral("&Datei"));
    Get<QAction>(*master, "mnuSpracheEng")->trigger();
    // The window is dropped and the localizer reset to 0, so the next Create() can only reach
    // English by reading the stored setting.
    master.reset();
    Localizer().SetLanguage(0);

    master = Create();
    EXPECT_EQ(Localizer().LanguageIndex(), 1);
    EXPECT_EQ(CheckedLanguages(*master), QStringList{QStringLiteral("mnuSpracheEng")});
    EXPECT_EQ(Get<QMenu>(*master, "mnuDatei")->title(), QStringLiteral("&File"));
    EXPECT_FALSE(Get<QAction>(*master, "mnuNewsUpdates")->isVisible());
}

TEST_F(MenuTest, WebLinksOpenTheLanguagesAddresses)
{
    auto master = Create();
    // The recorder is made before any trigger, so all three addresses reach it.
    TUrlRecorder recorder;
    Get<QAction>(*master, "mnuWeitereOrnakVisitenkarten")->trigger();
    Get<QAction>(*master, "mnuOrnakVisitenkartenzubehoerkatalog")->trigger();
    Get<QAction>(*master, "mnuNewsUpdates")->trigger();
    ASSERT_EQ(recorder.Urls.size(), 3);
    EXPECT_EQ(recorder.Urls[0], QUrl(QStringLiteral("https://www.example.org/visitenkarten")));
    EXPECT_EQ(recorder.Urls[1], QUrl(QStringLiteral("https://www.example.org/visitenkartenzubehoer")));
    EXPECT_TRUE(recorder.Urls[2].query().contains(QStringLiteral("utm_medium=Software")));
    // The software PDF item is hidden in the default German.
    EXPECT_FALSE(Get<QAction>(*master, "mnuPravendoSoftware")->isVisible());
}

TEST_F(MenuTest, MissingPdfNamesTheFullPathInQuotes)
{
    auto master = Create();
    TUrlRecorder recorder;
    Get<QAction>(*master, "mnuPravendoSoftware")->trigger();
    // The test relies on no PDF at this path. The message is expected in German because the
    // language index is 0.
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/pdf/Software.pdf");
    ASSERT_EQ(FDialogs.Messages.size(), 1u);
    EXPECT_EQ(FDialogs.Messages[0].Type, TMsgDlgType::Error);
    EXPECT_EQ(FDialogs.Messages[0].Text,
              QStringLiteral("Die Datei \"%1\" konnte nicht gefunden werden.").arg(path));
    EXPECT_TRUE(recorder.Urls.isEmpty());
}

TEST_F(MenuTest, HelpMenuFollowsTheAssistant)
{
    auto master = Create();
    auto *menu = Get<QMenu>(*master, "mnuHilfe");
    auto *atStart = Get<QAction>(*master, "mnuAssistentBeimStartAnzeigen");
    auto *show = Get<QAction>(*master, "mnuAssistentanzeigen");
    auto *hide = Get<QAction>(*master, "mnuAssistentverbergen");
    THelpWindow &assistant = master->Assistant();
    // The menu updates its items on aboutToShow, so the signal is emitted before each check.
    emit menu->aboutToShow();
    EXPECT_FALSE(atStart->isChecked());
    EXPECT_TRUE(show->isEnabled());
    EXPECT_FALSE(hide->isEnabled());

    // Checking the start item clears the don't-show-again flag and shows the assistant. The
    // checked state mirrors that flag.
    atStart->trigger();
    EXPECT_FALSE(assistant.GetDontShowAgain());
    EXPECT_TRUE(assistant.isVisible());
    emit menu->aboutToShow();
    EXPECT_TRUE(atStart->isChecked());
    EXPECT_FALSE(show->isEnabled());
    EXPECT_TRUE(hide->isEnabled());

    hide->trigger();
    EXPECT_TRUE(assistant.isHidden());
    emit menu->aboutToShow();
    show->trigger();
    EXPECT_TRUE(assistant.isVisible());
    emit menu->aboutToShow();
    // Unchecking sets the flag again but leaves the window open.
    atStart->trigger();
    EXPECT_TRUE(assistant.GetDontShowAgain());
    EXPECT_TRUE(assistant.isVisible()) << "unchecking only stores the choice";
}

} // namespace

#include "menu_language_help_test.moc"
