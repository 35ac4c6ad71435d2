// The text table: splitting the tab-separated file, building the table, the
// lookups, the current language and its subscribers, malformed files, and the
// game's own GameText.tsv.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "backends/common/FileResourceLoader.h"
#include "backends/headless/HeadlessPlatform.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/localisation/CSVReader.h"
#include "game/localisation/Languages.h"
#include "game/localisation/ResourceManager.h"
#include "game/localisation/TextTable.h"
#include "game/online/MyUtils.h"
#include "log_lines.h"

namespace fs = std::filesystem;
using Zarnel::CSVReader;
using Zarnel::Languages;
using Zarnel::ResourceManager;
using Zarnel::TextTable;
using Zarnel::testing::ErrorLines;

namespace {

using Fields = std::vector<std::string>;

// The name only labels a failure; the line goes in without its newline.
struct LineCase {
    const char* name;
    std::string line;
    Fields fields;
};

TEST(SplitCsvLine, FieldsOfOneLine) {
    // This step only splits. Doubled quotes stay doubled here and are reduced later, in the grid.
    // A tab at the end adds no field while a carriage return there does, so a line from a CRLF
    // file arrives with an extra empty field that the table has to tolerate.
    const std::vector<LineCase> cases = {
        {"two fields", "a\tb", {"a", "b"}},
        {"empty field between tabs", "a\t\tb", {"a", "", "b"}},
        {"leading tab", "\ta", {"", "a"}},
        {"trailing tab adds nothing", "a\t", {"a"}},
        {"carriage return adds an empty field", "a\tb\r", {"a", "b", ""}},
        {"empty line", "", {}},
        {"quoted field holds a tab and a CR", "\"x\ty\rz\"\tb", {"x\ty\rz", "b"}},
        {"quoted field keeps its pairs doubled", "\"say \"\"hi\"\"\"\tb", {"say \"\"hi\"\"", "b"}},
        {"two quotes alone are an unquoted field", "\"\"\tb", {"\"\"", "b"}},
        {"unclosed quote is ordinary text", "\"abc\tb", {"\"abc", "b"}},
        {"quote inside unquoted text is ordinary", "a\"\"b\tc", {"a\"\"b", "c"}},
        {"no trimming", " a \t b", {" a ", " b"}},
        {"commas mean nothing", "a,b\tc", {"a,b", "c"}},
    };
    for (const auto& c : cases) EXPECT_EQ(CSVReader::SplitCsvLine(c.line), c.fields) << c.name;
}

TEST(SplitCsvGrid, OneCellPerFieldWithAbsentBorder) {
    // Three lines (the last one empty), widest line two fields.
    const auto grid = CSVReader::SplitCsvGrid("id\t\"a\"\"b\"\n\nx\n");
    // The grid is indexed by column first, then by line. Two fields in the widest line and one
    // border column make three.
    ASSERT_EQ(grid.size(), 3u);     // W + 1 columns
    // Three newlines make four lines, counting the empty one after the last newline, and the
    // border adds the fifth.
    ASSERT_EQ(grid[0].size(), 5u);  // N + 1 lines
    EXPECT_EQ(grid[0][0], "id");
    EXPECT_EQ(grid[1][0], "a\"b");  // pairs reduced in the grid
    EXPECT_FALSE(grid[0][1]);       // the empty line fills nothing
    EXPECT_EQ(grid[0][2], "x");
    EXPECT_FALSE(grid[1][2]);
    // The last cell of each column and the whole last column are the border, which must stay
    // absent whatever the text holds.
    for (const auto& column : grid) EXPECT_FALSE(column.back());
    for (const auto& cell : grid.back()) EXPECT_FALSE(cell);
}

TEST(SplitCsvGrid, ALongLineAmongManyShortOnesCostsOnlyItsFields) {
    // 12,000 fields on one line and 12,000 empty lines: a full rectangle of
    // cells would be 144 million of them.
    std::string text(12000, '\t');
    // The tabs alone make 12,000 empty fields, since the last tab adds none. The newlines then
    // give 12,001 lines in all, so with the border the grid is 12,001 columns by 12,002 lines.
    text += std::string(12000, '\n');
    const auto grid = CSVReader::SplitCsvGrid(text);
    EXPECT_EQ(grid.size(), 12001u);
    EXPECT_EQ(grid.lineCount(), 12002u);
    // An empty field is present but empty, unlike a cell past the end of its line, which is
    // absent.
    EXPECT_TRUE(grid[11999][0].has_value());
    EXPECT_FALSE(grid[11999][1]);
    TextTable table;
    // The run of tabs leaves thousands of unnamed columns between English and x. They must not
    // count as languages, so two remain.
    table.load("id\tEnglish" + std::string(5000, '\t') + "x\n" + std::string(5000, 'y'),
               "wide.tsv");
    EXPECT_EQ(table.languageCount(), 2);
}

// What a cell written in the file reads as.
TEST(TextTable, CellsAsWrittenAndAsRead) {
    struct Case {
        const char* written;
        std::string read;
    };
    // A slash followed by n stands for a line break, while a lone slash is ordinary text. A cell
    // of just two quotes is not a quoted field, so its pair reduces to one quote character.
    const std::vector<Case> cases = {
        {"two/nlines", "two\nlines"},
        {"\"say \"\"hi\"\" now\"", "say \"hi\" now"},
        {"a\"\"b", "a\"b"},
        {"\"\"", "\""},
        {"\"tab\tinside\"", "tab\tinside"},
        {" spaced ", " spaced "},
        {"slash/ alone", "slash/ alone"},
    };
    // Each row also fills the second language, so no text is missing and the load has nothing to
    // report.
    std::string file = "ID\tEnglish\tOther\n";
    for (size_t i = 0; i < cases.size(); ++i)
        file += "id" + std::to_string(i) + "\t" + cases[i].written + "\tx\n";

    // Has to exist before load() to catch the lines it logs.
    ErrorLines errors;
    TextTable table;
    table.load(file, "t.tsv");
    EXPECT_TRUE(errors.lines.empty());
    for (size_t i = 0; i < cases.size(); ++i) {
        // Languages are numbered from the first column after the id, so 0 is English here.
        const std::string* text = table.find("id" + std::to_string(i), 0);
        ASSERT_NE(text, nullptr) << cases[i].written;
        EXPECT_EQ(*text, cases[i].read) << cases[i].written;
    }
}

TEST(TextTable, HeaderIsAlsoAnEntryAndBlankLinesAreSkipped) {
    TextTable table;
    // Of the four lines, the blank one and the one without an id make no entry, which leaves the
    // header and Hello.
    table.load("ID\tEnglish\tOther\n\nHello\tHi\tSalut\n\t\tno id\n", "t.tsv");
    EXPECT_EQ(table.languageIndex("English"), 0);
    EXPECT_EQ(table.languageIndex("Other"), 1);
    ASSERT_NE(table.find("ID", 1), nullptr);
    EXPECT_EQ(*table.find("ID", 0), "English");
    EXPECT_EQ(*table.find("ID", 1), "Other");
    EXPECT_EQ(*table.find("Hello", 1), "Salut");
    EXPECT_EQ(table.TextDic.size(), 2u);            // ID and Hello
    EXPECT_EQ(table.languageIndex("english"), -1);  // names are case-sensitive
}

TEST(TextTable, CarriageReturnLineEndsLoadTheSame) {
    // Lines end in a plain cell, a quoted cell and a bare pair of quotes, the places where a stray
    // carriage return could cling to a text or add a column.
    const std::string lf =
        "ID\tEnglish\tOther\nA\tone\ttwo/nlines\nB\t\"q\"\"\"\tx\n\nC\tc\t\"\"\n";
    std::string crlf;
    for (char ch : lf) {
        if (ch == '\n') crlf += '\r';
        crlf += ch;
    }
    ErrorLines errors;
    TextTable a, b;
    a.load(lf, "lf.tsv");
    b.load(crlf, "crlf.tsv");
    EXPECT_TRUE(errors.lines.empty());
    // Comparing the whole dictionaries also catches an extra language or entry, not just a changed
    // text.
    EXPECT_EQ(a.LangDic, b.LangDic);
    EXPECT_EQ(a.TextDic, b.TextDic);
}

// Malformed files: one error line naming the file and the line, and the rest loads.
TEST(TextTable, MalformedFilesAreReportedAndTheSoundPartLoads) {
    // Each case has one defect and one lookup that must still work despite it.
    struct Case {
        const char* name;
        std::string file;
        std::string where;  // file:line of the report
        const char* id;
        const char* lang;
        std::string text;  // what that id reads in that language
    };
    const std::vector<Case> cases = {
        {"repeated id keeps the first", "ID\tEnglish\nA\tfirst\nB\tb\nA\tsecond\n",
         "GameText.tsv:4:", "A", "English", "first"},
        {"entries after a repeated id still load", "ID\tEnglish\nA\tfirst\nA\tsecond\nB\tb\n",
         "GameText.tsv:3:", "B", "English", "b"},
        {"missing text falls back to English", "ID\tEnglish\tFrench\nA\tHello\nB\tb\tbf\n",
         "GameText.tsv:2:", "A", "French", "Hello"},
        {"trailing tab leaves the last text missing", "ID\tEnglish\tFrench\nB\tb\tbf\nA\tHello\t\n",
         "GameText.tsv:3:", "A", "French", "Hello"},
        {"missing English text falls back to the id", "ID\tFrench\tEnglish\nA\tbonjour\n",
         "GameText.tsv:2:", "A", "English", "A"},
        {"gap among the names skips the column", "ID\tEnglish\t\tFrench\nA\ta\tx\tfa\n",
         "GameText.tsv:1:", "A", "French", "fa"},
        {"repeated name skips the column", "ID\tEnglish\tEnglish\tFrench\nA\ta\tb\tc\n",
         "GameText.tsv:1:", "A", "French", "c"},
        {"no English column", "ID\tFrench\nA\tbonjour\n", "GameText.tsv:1:", "A", "French",
         "bonjour"},
    };
    for (const auto& c : cases) {
        ErrorLines errors;
        TextTable table;
        table.load(c.file, "GameText.tsv");
        // Exactly one line: a defect must be neither passed over nor reported twice.
        ASSERT_EQ(errors.lines.size(), 1u) << c.name;
        EXPECT_EQ(errors.lines[0].rfind(c.where, 0), 0u) << c.name << ": " << errors.lines[0];
        // Looked up by name, so the cases do not depend on how languages are numbered after a
        // skipped column.
        const int lang = table.languageIndex(c.lang);
        ASSERT_GE(lang, 0) << c.name;
        const std::string* text = table.find(c.id, lang);
        ASSERT_NE(text, nullptr) << c.name;
        EXPECT_EQ(*text, c.text) << c.name;
    }
}

TEST(FormatComposite, PlaceholdersByPosition) {
    const std::vector<std::string> args = {"A", "B"};
    EXPECT_EQ(Zarnel::formatComposite("{1} after {0}, {0} again", args), "B after A, A again");
    // Doubled braces give single ones. With two arguments {2} has no value, so it stays as
    // written, as do a placeholder that is not a number and a brace that never closes.
    EXPECT_EQ(Zarnel::formatComposite("{{0}} and {2} and {x} and {", args),
              "{0} and {2} and {x} and {");
}

// A label that follows the language, the way the scene's labels do.
struct Label {
    // Subscribing does not fetch the text, so `shown` stays empty until the first language change.
    Label(std::string id, std::vector<std::string>* calls) : id(std::move(id)), calls(calls) {
        Languages::subscribe<&Label::onSetLanguage>(this);
    }
    // The subscriber list is static and outlives the label, so it must not keep this address after
    // destruction.
    ~Label() { Languages::unsubscribe<&Label::onSetLanguage>(this); }
    // The subscription is tied to this object's address; a copy would not be subscribed, yet its
    // destructor would still try to unsubscribe.
    Label(const Label&) = delete;
    Label& operator=(const Label&) = delete;
    void onSetLanguage() {
        shown = ResourceManager::getText(id);
        calls->push_back(id);
    }
    void other() {}
    std::string id;
    // Borrowed from the test: the list must be declared before the labels that write to it.
    std::vector<std::string>* calls;
    std::string shown;
};

// A scene with a ResourceManager that loads a table written for the test.
class ResourceManagerTest : public ::testing::Test {
protected:
    // The current language and the subscriber list are static and carry over between tests, so the
    // language is reset and the count noted for the check in TearDown.
    void SetUp() override {
        Languages::s_currentLang = "English";
        subscribersBefore = Languages::subscriberCount();
        // The process id keeps test processes running side by side out of each other's folder.
        dir = fs::temp_directory_path() / ("zg_texts_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        platform = std::make_unique<engine::HeadlessPlatform>(dir.string());
        assets = std::make_unique<engine::FileResourceLoader>(dir.string());
        prefs = engine::makeMemoryPrefStore();
        engine = std::make_unique<engine::Engine>(engine::EngineServices{
            .prefs = prefs.get(), .platform = platform.get(), .resources = assets.get()});
    }
    void TearDown() override {
        // The engine goes first, because it holds raw pointers to the store, platform and loader,
        // and because its scene must be gone before the subscribers are counted.
        engine.reset();
        fs::remove_all(dir);
        Languages::s_currentLang = "English";
        // A larger count means that something in the test or its scene did not unsubscribe.
        EXPECT_EQ(Languages::subscriberCount(), subscribersBefore);
    }
    ResourceManager& createManager(const std::string& file =
                                       "ID\tEnglish\tOther\nHello\tHi\tSalut\n"
                                       "Bye\tBye\tAdieu\nPair\t{0} then {1}\t{1} puis {0}\n") {
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before the manager looks for it. Binary mode keeps the line ends as given.
        std::ofstream(dir / "GameText.tsv", std::ios::binary) << file;
        auto& obj = engine->createObject("ResourceManager");
        auto& manager = obj.addComponent<ResourceManager>();
        // One step lets the new component start up before the test uses it.
        engine->step(1.0 / 60);
        return manager;
    }

    size_t subscribersBefore = 0;
    fs::path dir;
    std::unique_ptr<engine::HeadlessPlatform> platform;
    std::unique_ptr<engine::FileResourceLoader> assets;
    std::unique_ptr<engine::PrefStore> prefs;
    // Declared last so that it is also destroyed first, before the services it points to.
    std::unique_ptr<engine::Engine> engine;
};

TEST_F(ResourceManagerTest, LooksUpInTheCurrentLanguageAndAnswersMissingIdsWithThemselves) {
    auto& manager = createManager();
    EXPECT_EQ(ResourceManager::instance.get(), &manager);
    EXPECT_EQ(ResourceManager::getText("Hello"), "Hi");
    EXPECT_EQ(ResourceManager::getText("Nope"), "Nope");
    EXPECT_EQ(ResourceManager::getText(""), "");
    Languages::setLang("Other");
    EXPECT_EQ(ResourceManager::getText("Hello"), "Salut");
    // The pattern in Other is "{1} puis {0}", so the arguments 3 and "x" change places; numbers
    // and strings can be mixed.
    EXPECT_EQ(ResourceManager::getTextWithPara("Pair", 3, std::string("x")), "x puis 3");
    // A name that is no column reads English.
    Languages::setLang("Klingon");
    EXPECT_EQ(ResourceManager::getText("Hello"), "Hi");
    // The answer is the table's own text, not a copy.
    EXPECT_EQ(&ResourceManager::getText("Hello"), manager.table.find("Hello", 0));
}

TEST_F(ResourceManagerTest, NumbersShownToThePlayerFollowTheLanguagesConvention) {
    // The small default table has only two languages, so this test loads the game's own file.
    std::ifstream in(ZG_SOURCE_DIR "/assets/GameText.tsv", std::ios::binary);
    std::stringstream table;
    table << in.rdbuf();
    createManager(table.str());
    struct Case {
        const char* lang;
        int value;
        const char* shown;
    };
    const Case cases[] = {
        {"English", 999, "999"},           {"English", 1234, "1,234"},
        {"English", 1000000, "1,000,000"}, {"English", -12050, "-12,050"},
        {"French", 1234, "1\u202f234"},  // a narrow no-break space
        {"German", 1234567, "1.234.567"},  {"Spanish", 10001, "10.001"},
        {"Vietnamese", 2500, "2.500"},     {"Russian", 1234, "1\u00a0234"},  // a no-break space
    };
    for (const Case& c : cases) {
        Languages::setLang(c.lang);
        EXPECT_EQ(Zarnel::MyUtils::formatNumber(c.value), c.shown) << c.lang << " " << c.value;
    }
    // The loop ends in Russian, which groups with a no-break space, so the dot here shows that
    // this format does not follow the language.
    EXPECT_EQ(Zarnel::MyUtils::convertNumberToStringWithCommas(1234), "1.234")
        << "the stored and shared formats stay as they are";
}

TEST_F(ResourceManagerTest, WithoutAManagerEveryIdShowsItself) {
    // Also shows that a manager from an earlier test does not linger after its engine is gone.
    EXPECT_EQ(ResourceManager::instance.get(), nullptr);
    EXPECT_EQ(ResourceManager::getText("Hello"), "Hello");
}

TEST_F(ResourceManagerTest, UnknownCurrentLanguageBecomesEnglishWithoutNotifying) {
    // Set before any manager exists, so the unknown name is still current when the table loads.
    Languages::setLang("Klingon");
    std::vector<std::string> calls;
    {
        // Subscribed before the manager is created, so a notification sent during loading would
        // show up in `calls`. The inner scope unsubscribes it before the second manager is made.
        Label label("Hello", &calls);
        createManager();
        EXPECT_EQ(Languages::s_currentLang, "English");
        EXPECT_TRUE(calls.empty());
    }
    // A language the table has is kept.
    Languages::s_currentLang = "Other";
    // The new manager's table does have Other, so loading must not reset the choice to English.
    createManager();
    EXPECT_EQ(Languages::s_currentLang, "Other");
}

TEST_F(ResourceManagerTest, SetLangRefreshesSubscribersInOrderUntilTheyUnsubscribe) {
    createManager();
    std::vector<std::string> calls;
    Label first("Hello", &calls);
    // Held by pointer so it can be destroyed halfway through, between two notifications.
    auto second = std::make_unique<Label>("Bye", &calls);
    Label third("Hello", &calls);

    Languages::setLang("Other");
    // The middle label must be called between the other two: the order is that of subscribing, not
    // of ids.
    EXPECT_EQ(calls, (std::vector<std::string>{"Hello", "Bye", "Hello"}));
    EXPECT_EQ(second->shown, "Adieu");
    Languages::setLang("English");
    EXPECT_EQ(first.shown, "Hi");
    EXPECT_EQ(second->shown, "Bye");
    EXPECT_EQ(third.shown, "Hi");

    calls.clear();
    second.reset();  // unsubscribes in its destructor
    Languages::setLang("Other");
    EXPECT_EQ(calls, (std::vector<std::string>{"Hello", "Hello"}));
}

TEST(Languages, UnsubscribeRemovesOneSubscriptionOfThatOwnerAndOperation) {
    const size_t before = Languages::subscriberCount();
    std::vector<std::string> calls;
    // Only the addresses matter: a subscription is identified by its owner and operation together,
    // and the values are never read.
    int ownerA = 0, ownerB = 0;
    const char opX = 0, opY = 0;
    Languages::subscribe(&ownerA, &opX, [&] { calls.push_back("A.x"); });
    // The same pair again counts as a second subscription, not a replacement.
    Languages::subscribe(&ownerA, &opX, [&] { calls.push_back("A.x"); });
    Languages::subscribe(&ownerA, &opY, [&] { calls.push_back("A.y"); });
    Languages::subscribe(&ownerB, &opX, [&] { calls.push_back("B.x"); });

    // Takes away one of the two equal subscriptions, so A.x is still called once below.
    Languages::unsubscribe(&ownerA, &opX);
    Languages::unsubscribe(&ownerB, &opY);  // no such subscription: nothing happens
    // No engine or manager is needed here; subscribers are notified without a text table.
    Languages::setLang("English");
    EXPECT_EQ(calls, (std::vector<std::string>{"A.x", "A.y", "B.x"}));

    // The callbacks capture locals by reference, so they must all be gone before the test returns.
    Languages::unsubscribe(&ownerA, &opX);
    Languages::unsubscribe(&ownerA, &opY);
    Languages::unsubscribe(&ownerB, &opX);
    EXPECT_EQ(Languages::subscriberCount(), before);
}

TEST(Languages, SubscriberRemovedDuringANotificationIsNotCalled) {
    std::vector<std::string> calls;
    int a = 0, b = 0;
    // While the notification runs, the first callback removes the second subscriber and adds a new
    // one. Neither may be called in that round: the removed one would risk a call into a dead
    // owner, and the new one waits for the next change. That leaves "a" as the only call.
    Languages::subscribe(&a, nullptr, [&] {
        calls.push_back("a");
        Languages::unsubscribe(&b, nullptr);
        // A different operation key sets this subscription apart from the one just removed, so it
        // can be cancelled by itself at the end.
        Languages::subscribe(&b, &b, [&] { calls.push_back("late"); });
    });
    Languages::subscribe(&b, nullptr, [&] { calls.push_back("b"); });
    Languages::setLang("English");
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    Languages::unsubscribe(&a, nullptr);
    Languages::unsubscribe(&b, &b);
}

// The game's own table.
TEST(GameTextFile, IsWellFormedAndHasEveryTextTheGameAsksFor) {
    std::ifstream in(ZG_SOURCE_DIR "/assets/GameText.tsv", std::ios::binary);
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();

    ErrorLines errors;
    TextTable table;
    table.load(text.str(), "GameText.tsv");
    // Compared with an empty list rather than by size, so a failure prints the reported lines.
    EXPECT_EQ(errors.lines, std::vector<std::string>{});

    // The order is that of the file's columns, and the loops below use it to name the language of
    // a failing text.
    const std::vector<std::string> languages = {"English", "French",     "German",
                                                "Spanish", "Vietnamese", "Russian"};
    // Must stop the test on a mismatch, since the loops below index `languages` by the table's own
    // columns.
    ASSERT_EQ(table.languageCount(), int(languages.size()));
    for (size_t i = 0; i < languages.size(); ++i)
        EXPECT_EQ(table.languageIndex(languages[i]), int(i)) << languages[i];

    // Covers each entry of the file, not only the ids listed below.
    for (const auto& [id, texts] : table.TextDic)
        for (size_t k = 0; k < texts.size(); ++k)
            EXPECT_FALSE(texts[k].empty()) << id << " in " << languages[k];

    // A missing id would not fail at run time but appear on screen as itself, so a new text the
    // game asks for belongs in this list.
    const std::vector<std::string> required = {
        // asked for by the game's code
        "Are_you_sure", "Yes", "No", "OK", "Battery_saver_on", "Battery_saver_off",
        "name_too_short", "Level_0", "Level_1", "Level_2", "Level_3", "des_undo", "Congratulation",
        "unclock_next_level",
        // labels of the screens
        "lang_name", "Lang_Title", "Back", "Hud_Score", "Hud_Best", "Menu_Resume", "Menu_NewGame",
        "Menu_LoadGame", "Menu_SaveGame", "Menu_MoreInfo", "Menu_SoundOn", "Menu_SoundOff",
        "Menu_FanPage", "Menu_RateUs", "Menu_BatterySaver", "NewGame_Title", "Save_Title",
        "Load_Title", "Slot_Empty", "Save_Overwrite", "Load_Confirm", "Info_Title", "Info_Text",
        "End_Title", "End_YourScore", "End_PlayAgain", "End_LoadGame", "End_Share", "Board_Title",
        "Board_Rank", "Board_Name", "Board_Mode", "Board_Score", "Board_Loading", "Input_Title",
        "Input_Name", "Tutorial_PickGem", "Tutorial_MoveGem", "Rate_Text", "Rate_Button",
        "Screenshot_Saved", "Share_Text", "Number_Group", "Slot_Overwrite", "Slot_OverwriteDated",
        "Slot_Load", "Slot_LoadDated", "Slot_DateFormat"};
    for (const auto& id : required) EXPECT_TRUE(table.TextDic.contains(id)) << id;

    // Formats keep their placeholders in every language; the how-to text has line breaks.
    const std::vector<std::pair<std::string, std::vector<std::string>>> formats = {
        {"unclock_next_level", {"{0}", "{1}", "{2}"}},
        {"NewGame_Locked", {"{0}"}},
        {"Screenshot_Saved", {"{0}"}},
        {"Share_Text", {"{0}"}},
        {"NewGame_Colors", {"{0}"}},
        {"Slot_Overwrite", {"{0}"}},
        {"Slot_Load", {"{0}"}},
        {"Slot_OverwriteDated", {"{0}", "{1}"}},
        {"Slot_LoadDated", {"{0}", "{1}"}},
        {"Info_Text", {"\n", "{0}"}}};
    // Only the presence of each mark is checked, not its place, so a translation may reorder them.
    // A mark lost in one language would silently drop the value from that text.
    for (const auto& [id, marks] : formats) {
        auto it = table.TextDic.find(id);
        // Stops before the iterator is used. It also covers ids such as NewGame_Locked that the
        // required list does not name.
        ASSERT_NE(it, table.TextDic.end()) << id;
        for (size_t k = 0; k < it->second.size(); ++k)
            for (const auto& mark : marks)
                EXPECT_NE(it->second[k].find(mark), std::string::npos)
                    << id << " in " << languages[k];
    }

    // Each language names itself in its own words.
    const std::vector<std::string> ownNames = {"English", "Français",   "Deutsch",
                                               "Español", "Tiếng Việt", "Русский"};
    // `ownNames` follows the same order as `languages`, so index k means the same language in
    // both.
    for (size_t k = 0; k < ownNames.size(); ++k)
        EXPECT_EQ(*table.find("lang_name", int(k)), ownNames[k]);
}

}  // namespace
