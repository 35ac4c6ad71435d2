/*
 * Opens the board, fills it and closes it, as routines on the frame loop. Show settles Back's
 * place, the row pitch and the tab, then starts opening, which animates the header and hands over
 * to fill. fill turns the service's answer or this device's table into one LeaderboardPage, and
 * Handle_ShowEntry makes the rows from it. Show, a tab click and Back stop the running routines
 * before starting their own, so that two sequences do not work on listLeaderboard_unit at once.
 */
#include "game/online/UI_LeaderBoard.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "engine/scene/Engine.h"
#include "engine/util/DateTime.h"
#include "game/audio/SoundManager.h"
#include "game/localisation/HandleMutilLanguagesItem.h"
#include "game/localisation/ModeNames.h"
#include "game/localisation/ResourceManager.h"
#include "game/online/LocalLeaderboard.h"
#include "game/online/MyUtils.h"
#include "game/online/UI_InputName.h"
#include "game/persistence/GameData.h"
#include "game/shell/GameSession.h"

namespace Zarnel {

namespace {

// The gap between the last row and Back's top edge, in row pitches.
constexpr float kBackClearance = 0.2f;

void restart(engine::Tweener* tw) {
    if (!tw) return;
    tw->resetToBeginning();
    tw->playForward();
}

// The name panel of the play scene.
UI_InputName* namePanel() {
    auto* obj = engine::Engine::current().findObject("UI_InputName", true);
    return obj ? obj->getComponent<UI_InputName>() : nullptr;
}

// An integer value of the entry's data, or nullopt when there is none.
std::optional<int64_t> numberOf(const nlohmann::ordered_json& data, const char* key) {
    auto it = data.find(key);
    if (it == data.end() || it->is_null()) return std::nullopt;
    // Numbers and strings take the same path: a number is written out as text and parsed back.
    std::string text = it->is_string() ? it->get<std::string>() : it->dump();
    try {
        size_t used = 0;
        long long v = std::stoll(text, &used, 10);
        // The whole text must be a number: 12.5 becomes "12.5", stoll stops after two of its four
        // characters, and there is no value. Text that is no number, or one too large, throws and
        // gives nullopt as well.
        if (used != text.size()) return std::nullopt;
        return static_cast<int64_t>(v);
    } catch (...) {
        return std::nullopt;
    }
}

// The number as the player reads it; "-" when there is none.
std::string numberText(const nlohmann::ordered_json& data, const char* key) {
    std::optional<int64_t> v = numberOf(data, key);
    return v ? MyUtils::formatNumber(*v) : "-";
}

// The level is the mode: its name, or the number when it names no mode.
std::string levelText(const nlohmann::ordered_json& data) {
    std::optional<int64_t> v = numberOf(data, "Level");
    if (!v) return "-";
    // The range is tested before the cast, since a value beyond int could otherwise narrow to the
    // number of a real mode.
    std::string name = *v >= 0 && *v <= INT32_MAX ? modeDisplayName(static_cast<int>(*v)) : "";
    return name.empty() ? std::to_string(*v) : name;
}

// The entry's day ("yyyy/MM/dd") in the language's short date; "" when there is none.
std::string dateText(const nlohmann::ordered_json& data) {
    auto it = data.find("Date");
    if (it == data.end() || !it->is_string()) return "";
    const std::string d = it->get<std::string>();
    engine::LocalDateTime day;
    // Both tests are needed: sscanf alone would accept shorter fields or text after the day.
    if (d.size() != 10 ||
        std::sscanf(d.c_str(), "%4d/%2d/%2d", &day.year, &day.month, &day.day) != 3)
        return "";
    return engine::format(day, ResourceManager::getText("Board_DateFormat"));
}

}  // namespace

engine::TweenAlpha* UI_LeaderBoard::modeTween() const {
    return game_mode ? game_mode->getComponent<engine::TweenAlpha>() : nullptr;
}

// While the profile has no name this opens the name panel and returns, leaving the board as it
// was.
void UI_LeaderBoard::Show() {
    SoundManager::Play_btn_click();
    if (!GameData::userData) GameData::Load();
    if (GameData::userData->displayName.empty()) {
        if (UI_InputName* panel = namePanel()) panel->Show(true);
        return;
    }
    GameSession* play = GameSession::current();
    if (backInMenuPlace && twa_btn_back && play && play->menuButtonObject()) {
        auto& back = twa_btn_back->transform();
        back.setPosition(play->menuButtonObject()->transform().position());
        if (card) {
            const auto& c = card->transform();
            // The least x for Back's centre. With the card centred at 400 and 600 wide, its left
            // edge is at 100; an inset of 10 and a Back 80 wide give 100 + 10 + 40 = 150, so a
            // Back at 120 moves to 150. A Back above or below the card is left alone.
            const float least = c.position().x - c.size().x / 2 + backInset + back.size().x / 2;
            const bool onCard = std::abs(back.position().y - c.position().y) < c.size().y / 2;
            if (onCard && back.position().x < least) back.setPosition({least, back.position().y});
        }
    }
    // Has to follow the placing of Back, whose top edge it measures.
    fitRowsAboveBack();
    // A closing still under way would go on to remove the rows and switch the board off. Stopped
    // here, it never reaches its own reset of closing_, so the flag is cleared by hand.
    stopAllRoutines();
    closing_ = false;
    if (game_mode && play) game_mode->setText(modeDisplayName(play->sessionMode()));
    // The board of the mode being played comes first.
    if (play && play->sessionMode() >= 0 && play->sessionMode() < DAILY_TAB)
        tab_ = play->sessionMode();
    // A tab asked for through showTab wins over the running mode. With neither, the tab chosen
    // last stays.
    if (tabAsked_ >= 0 && tabAsked_ < TABS) tab_ = std::exchange(tabAsked_, -1);
    gameObject().setActive(true);
    startRoutine(opening());
}

void UI_LeaderBoard::showTab(int tab) {
    tabAsked_ = tab;
    Show();
    // Show returns early when it offers the name panel and then leaves tabAsked_ set; cleared
    // here, it cannot steer a later Show.
    tabAsked_ = -1;
}

void UI_LeaderBoard::fitRowsAboveBack() {
    rowPitch = fullPitch;
    if (!container || !twa_btn_back || fullPitch <= 0) return;
    const auto& back = twa_btn_back->transform();
    const float backTop = back.position().y + back.size().y / 2;
    // The rows hang from the container's top; the status line may head them.
    const float rowsTop = container->transform().position().y;
    // One slot more than the rows of a column, for the status line: 20 rows in two columns would
    // make 10 + 1 = 11.
    const int rowsShown = LocalLeaderboard::ROWS_PER_PAGE / std::max(columns, 1) + 1;
    const float room = rowsTop - backTop - fullPitch * kBackClearance;
    // The pitch only ever shrinks. With a full pitch of 50 and 450 between the rows' top and Back,
    // the room is 450 - 10 = 440; 11 slots would need 550, so the pitch becomes 40. With no room
    // at all the full pitch stays.
    if (room > 0 && room < fullPitch * float(rowsShown)) rowPitch = room / float(rowsShown);
    statusShift = rowPitch;
    if (txt_status) {
        auto& t = txt_status->transform();
        // Centres the status line in the first slot, the one the rows leave free when they move
        // down by statusShift.
        t.anchoredPosition.y = -rowPitch / 2;
        t.sizeDelta.y = rowPitch;
    }
}

engine::Routine UI_LeaderBoard::opening() {
    restart(twa_bg);
    co_await engine::waitForSeconds(0.5);
    restart(icon_load);
    restart(twa_btn_back);
    restart(modeTween());
    // Filling runs as a routine of its own, so a slow answer does not hold up the header.
    startRoutine(fill());
    co_await engine::waitForSeconds(1);
}

std::string UI_LeaderBoard::boardOfTab(int tab) {
    if (tab == DAILY_TAB) {
        const engine::LocalDateTime now = engine::localNow();
        char day[16];
        std::snprintf(day, sizeof day, "%04d-%02d-%02d", now.year, now.month, now.day);
        return OnlineService::dailyBoard(day);
    }
    return OnlineService::modeBoard(tab);
}

void UI_LeaderBoard::showStatus(const char* id) {
    const bool shown = id && *id;
    if (txt_status) {
        if (shown) txt_status->setText(ResourceManager::getText(id));
        txt_status->gameObject().setActive(shown);
    }
    // The offset is set outright, not added, so repeated calls do not push the rows further down.
    if (container) container->transform().anchoredPosition.y = shown ? -statusShift : 0;
}

void UI_LeaderBoard::showTabs() {
    const bool online = OnlineService::enabled();
    if (go_tabs) go_tabs->setActive(online);
    // The tabs name the mode; the label would say it twice.
    if (game_mode) game_mode->gameObject().setActive(!online);
    for (int i = 0; i < TABS; ++i)
        if (tabFaces[size_t(i)]) tabFaces[size_t(i)]->sprite = i == tab_ ? tabChosen : tabOther;
}

void UI_LeaderBoard::OnClick_Tab(int tab) {
    // During the fade-out a click is dropped; it would otherwise stop the closing routine and
    // leave the board half closed.
    if (tab < 0 || tab >= TABS || closing_ || !gameObject().activeInHierarchy()) return;
    SoundManager::Play_btn_click();
    tab_ = tab;
    showTabs();
    restart(icon_load);
    // Ends the fill of the tab before. Its request may still be on the way; request_ keeps that
    // answer out.
    stopAllRoutines();
    startRoutine(fill());
}

namespace {

// A localised line shows another text id from now on.
void setLine(engine::GameObject& line, const std::string& id) {
    if (auto* label = line.getComponent<HandleMutilLanguagesItem>())
        label->setName(id);
    else if (auto* t = line.getComponent<engine::Text>())
        t->setText(ResourceManager::getText(id));
}

// "yyyy/MM/dd" and "YYYY-MM-DD", the day as this device and as the service write it.
std::string serviceDay(std::string day) {
    // Both forms run year, month, day, so only the separators change and an empty day stays empty.
    std::replace(day.begin(), day.end(), '/', '-');
    return day;
}
std::string deviceDay(std::string day) {
    std::replace(day.begin(), day.end(), '-', '/');
    return day;
}

// Gives both sources the same shape: a missing rank, or a level or score that is no integer,
// becomes 0, a missing day becomes "", and days get the service's dashes.
nlohmann::ordered_json shownJson(const char* source, const std::string& board,
                                 const LeaderboardPage& entries) {
    using json = nlohmann::ordered_json;
    json list = json::array();
    for (const LeaderboardEntry& e : entries) {
        auto number = [&e](const char* key) -> int64_t {
            auto it = e.data.find(key);
            return it != e.data.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
        };
        auto date = e.data.find("Date");
        json row = json::object();
        row["rank"] = e.rank.value_or(0);
        row["player"] = e.player;
        row["name"] = e.userName;
        row["country"] = e.country;
        row["level"] = number("Level");
        row["score"] = number("Score");
        row["date"] = date != e.data.end() && date->is_string()
                          ? serviceDay(date->get<std::string>())
                          : std::string();
        list.push_back(std::move(row));
    }
    json out = json::object();
    out["source"] = source;
    out["board"] = board;
    out["entries"] = std::move(list);
    return out;
}

// A service page as rows; `mine` becomes the index of the player's row (or stays -1).
LeaderboardPage serviceRows(const ServicePage& page, int& mine) {
    LeaderboardPage entries;
    const std::string me = OnlineService::playerId();
    for (const ServiceEntry& row : page.entries) {
        LeaderboardEntry e;
        e.rank = row.rank;
        e.country = row.country;
        e.userName = row.name;
        e.player = row.player;
        e.data["Level"] = row.level;
        // The score is held to what an int can carry: 3000000000 becomes 2147483647 and a negative
        // score 0.
        e.data["Score"] = static_cast<int>(std::clamp<int64_t>(row.score, 0, INT32_MAX));
        if (!row.date.empty()) e.data["Date"] = deviceDay(row.date);
        // An unregistered player has an empty id, which must not match a row that has none either.
        // The first matching row wins.
        if (!me.empty() && row.player == me && mine < 0) mine = static_cast<int>(entries.size());
        entries.push_back(std::move(e));
    }
    return entries;
}

}  // namespace

engine::Routine UI_LeaderBoard::fill() {
    // Rows left over from an interrupted close go first, so that no row is shown twice.
    removeRows();
    // Stays null until the page is known, so shown() never gives the previous board's entries
    // while a new one loads.
    shown_ = nullptr;
    for (engine::GameObject* line : {go_empty, go_short})
        if (line) line->setActive(false);
    showStatus("");
    showTabs();
    const bool online = OnlineService::enabled();
    if (online) {
        // The number is raised and pageReady_ lowered before the request goes out; done
        // afterwards, they could discard an answer already in.
        const int request = ++request_;
        pageReady_ = false;
        engine::Ref<UI_LeaderBoard> self(this);
        OnlineService::fetchPage(boardOfTab(tab_), [self, request](const ServicePage& page) {
            // The answer may arrive after the board is gone or after another tab was asked for; in
            // both cases it is dropped and page_ stays untouched.
            if (!self || self->request_ != request) return;
            self->page_ = page;
            self->pageReady_ = true;
        });
        while (!pageReady_) co_await engine::nextFrame();
    }
    // The service's page, or this device's own (which keeps no daily board).
    const bool fromService = online && page_.outcome == ServicePage::Outcome::Ok;
    if (online && !fromService)
        showStatus(page_.outcome == ServicePage::Outcome::Offline ? "Board_OfflineLocal"
                                                                  : "Board_Failed");
    int mine = -1;
    LeaderboardPage entries;
    if (fromService) {
        // A local table is read only when the service gave no page. For the daily tab there is
        // none, so the entries stay empty and the empty line shows under the status line.
        entries = serviceRows(page_, mine);
    } else if (tab_ != DAILY_TAB) {
        const std::string name =
            GameData::userData ? GameData::userData->displayName : std::string();
        LocalLeaderboard::Page local = LocalLeaderboard::GetPage(engine::prefs(), tab_, name);
        entries = std::move(local.entries);
        mine = local.mainPlayerIndex;
    }
    // Set before the rows are made, so it describes the whole page while they are still appearing.
    shown_ = shownJson(fromService ? "service" : "local", boardOfTab(tab_), entries);
    co_await Handle_ShowEntry(entries);
    // The index counts entries, but fewer rows may exist, for instance when there is no row
    // template, hence the bounds check.
    if (mine >= 0 && mine < static_cast<int>(listLeaderboard_unit.size()))
        if (auto* row = listLeaderboard_unit[size_t(mine)].get()) row->SetMainPlayer();
    if (go_empty && entries.empty()) {
        go_empty->setActive(true);
        setLine(*go_empty, tab_ == DAILY_TAB ? "Board_EmptyDaily" : "Board_Empty");
    }
    if (!online) placeShortLine();
    if (icon_load) icon_load->playReverse();
}

void UI_LeaderBoard::placeShortLine() {
    const int shown = static_cast<int>(listLeaderboard_unit.size());
    if (!go_short || shown == 0 || shown >= LocalLeaderboard::ROWS_PER_PAGE) return;
    // Right under the last row.
    if (auto* last = listLeaderboard_unit.back().get()) {
        auto& line = go_short->transform();
        const auto& row = last->transform();
        line.anchoredPosition.y =
            row.anchoredPosition.y - row.sizeDelta.y / 2 - shortGap - line.sizeDelta.y / 2;
    }
    go_short->setActive(true);
}

// The page is taken by value: the routine sleeps between rows, and its own copy is sure to last
// until the final one.
engine::Routine UI_LeaderBoard::Handle_ShowEntry(LeaderboardPage data) {
    const auto rankText = [](const LeaderboardEntry& entry) {
        return entry.rank ? MyUtils::formatNumber(*entry.rank) : std::string("-");
    };
    // One rank and one score column for the page, as wide as its widest texts need (measured on
    // the first row).
    float rankWidth = -1, scoreWidth = 0;
    for (const LeaderboardEntry& entry : data) {
        if (!pf_entry || !container) co_return;
        engine::GameObject& clone = pf_entry(*container);
        clone.setActive(true);
        UI_LeaderBoard_Unit* unit = clone.getComponent<UI_LeaderBoard_Unit>();
        if (!unit) continue;
        // A negative rankWidth means not measured yet. The first row measures the texts of the
        // whole page, so with ranks 9 and 120 the first row already leaves room for 120 and the
        // columns line up from the start.
        if (rankWidth < 0) {
            rankWidth = 0;
            for (const LeaderboardEntry& e : data) {
                rankWidth = std::max(rankWidth, unit->rankWidthFor(rankText(e)));
                scoreWidth = std::max(scoreWidth, unit->scoreWidthFor(numberText(e.data, "Score")));
            }
        }
        unit->widenColumns(rankWidth, scoreWidth);
        std::string rank = rankText(entry);
        std::string level = levelText(entry.data);
        std::string score = numberText(entry.data, "Score");
        std::string name =
            entry.userName.empty() ? ResourceManager::getText("Board_Unknown") : entry.userName;
        unit->Init(rank, entry.country, name, level, score);
        unit->SetDate(dateText(entry.data));
        // Listed before the wait, so that a routine stopped there leaves no row that removeRows
        // would miss.
        listLeaderboard_unit.emplace_back(unit);
        co_await engine::waitForSeconds(0.05);
    }
}

bool UI_LeaderBoard::isOpen() const {
    return gameObject().activeInHierarchy() && !closing_;
}

void UI_LeaderBoard::OnClick_Back() {
    // Stopped first, or a running fill would keep adding rows to a board that is fading.
    stopAllRoutines();
    // The object stays active through the fade; this flag is what makes isOpen false and tab
    // clicks void in the meantime.
    closing_ = true;
    SoundManager::Play_btn_click();
    startRoutine(closing());
}

engine::Routine UI_LeaderBoard::closing() {
    for (engine::Tweener* tw :
         {static_cast<engine::Tweener*>(twa_btn_back), static_cast<engine::Tweener*>(twa_bg),
          static_cast<engine::Tweener*>(icon_load), static_cast<engine::Tweener*>(modeTween())})
        if (tw) tw->playReverse();
    // A row may have been destroyed elsewhere or carry no background tween; both are skipped.
    for (auto& row : listLeaderboard_unit)
        if (row && row->twa_img_bg) row->twa_img_bg->playReverse();
    if (txt_status) txt_status->gameObject().setActive(false);
    co_await engine::waitForSeconds(0.5);
    // The rows go only after the wait, so that they are seen fading. A Show within that half
    // second stops this routine, and the next fill removes them instead.
    removeRows();
    closing_ = false;
    gameObject().setActive(false);
}

void UI_LeaderBoard::removeRows() {
    for (auto& row : listLeaderboard_unit)
        if (row) engine::Engine::current().destroy(row->gameObject());
    // The references go with the rows, so a second call finds nothing to destroy.
    listLeaderboard_unit.clear();
}

// Destroyed rows are left out, so an index here can differ from the one in listLeaderboard_unit.
std::vector<UI_LeaderBoard_Unit*> UI_LeaderBoard::rows() const {
    std::vector<UI_LeaderBoard_Unit*> out;
    for (auto& row : listLeaderboard_unit)
        if (row) out.push_back(row.get());
    return out;
}

}  // namespace Zarnel
