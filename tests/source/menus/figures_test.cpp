// The figures a player reads around every play agree with one another over a
// seeded headless season: the banner's gain is the difference of the board's
// spots, a loss reads as a loss, the down and the yards to go follow from
// the spots, and the team statistics page's yards move by what each play
// showed. The banners are the HUD's own texts on the data set's string
// sheets; the board's figures are the HUD's own functions, the yards the
// statistics page's.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/Application.h"
#include "match/GameplayManager.h"
#include "lib/headlessmatch/HeadlessMatch.h"
#include "presentation/Hud.h"
#include "lib/headlessmatch/MatchTables.h"
#include "menus/PauseScreens.h"
#include "career/Season.h"
#include "lib/qbxdata_writer/SheetWriter.h"
#include "data/StringManager.h"
#include "TestAppFolder.h"
#include "lib/drivefindings/Verdicts.h"

namespace
{

//! The board of a play at its set-up, as the HUD shows it.
drivefindings::FiguresFinding boardOf(const PlayRecord& p, long number)
{
    drivefindings::FiguresFinding f;
    f.frame = number;
    f.quarter = p.quarter;
    f.kind = p.playKind;
    f.userOffence = p.offence == GameplayManager::GetInstance()->m_userSide;
    f.down = p.down < 1 ? 1 : (p.down > 4 ? 4 : p.down);
    f.toGo = Hud::ToGoShown(p.firstDownZ, p.distance);
    f.yardLine = Hud::YardLine(p.line);
    f.ownHalf = p.line * p.offenceDirection < 0;
    return f;
}

TEST(Figures, BannersSpotsDownsAndDistancesAgreeOverASeededSeason)
{
    TestAppFolder folder;
    ASSERT_TRUE(folder.ok());
    std::string error;
    ASSERT_TRUE(MatchTables::LoadProject(error)) << error;
    ASSERT_TRUE(
        qbxdata::writeStringSheets(std::string(QBX_SOURCE_DIR) + "/data/strings/strings.txt", folder.dir(), error))
        << error;
    std::unique_ptr<StringManager> strings(new StringManager());
    strings->loadPack(0);
    strings->switchPack(0);
    Application::GetInstance()->m_stringManager = strings.get();

    // The user's first weeks of a season, each match with its own seed.
    constexpr int USER = 8, WEEKS = 2;
    std::vector<int> weeks;
    Season drawn;
    ASSERT_EQ(drawn.NewSeason(USER, false), 1);
    for (int week = 0; week < Season::WEEK_COUNT && static_cast<int>(weeks.size()) < WEEKS; ++week)
        if (drawn.m_schedule[USER][week].home >= 0)
            weeks.push_back(week);
    ASSERT_EQ(static_cast<int>(weeks.size()), WEEKS);

    int checked = 0, yardsChecked = 0;
    for (std::size_t w = 0; w < weeks.size(); ++w) {
        const int week = weeks[w];
        SCOPED_TRACE("week " + std::to_string(week + 1));
        const ScheduledGame game = drawn.m_schedule[USER][week];
        HeadlessMatch match;
        HeadlessMatchConfig config;
        config.seed = static_cast<uint32_t>(11 + w);
        // The first week ends its plays with seeded outcomes, the second is
        // played out by the behaviour states, the kicks and the snaps included.
        config.scripted = w == 0;
        config.homeTeam = game.home;
        config.awayTeam = game.away;
        config.beforeSetup = [week](GameplayManager& g) {
            g.m_pSeason->NewSeason(USER, false);
            g.m_pSeason->m_week = week;
            g.m_pSeason->SetGameParameters();
        };
        // Each play's board at its set-up, and the banner its end shows, as
        // the next play's record carries it.
        std::vector<drivefindings::FiguresFinding> plays;
        std::string banner;
        int yards[2][3] = {};
        match.onPlay = [&](const HeadlessMatch&, const PlayRecord& p) {
            drivefindings::FiguresFinding f = boardOf(p, static_cast<long>(plays.size()) + 1);
            f.resultBefore = banner;
            f.yardsRead = true;
            std::copy(&yards[0][0], &yards[0][0] + 6, &f.yards[0][0]);
            plays.push_back(f);
            char text[256];
            banner = Hud::GetInstance()->ChooseTextPopupText(text, sizeof text) ? text : "";
            TeamStatsMenu::Yards y[2];
            TeamStatsMenu::YardsShownUserFirst(y);
            for (int side = 0; side < 2; ++side) {
                yards[side][0] = y[side].passing;
                yards[side][1] = y[side].rushing;
                yards[side][2] = y[side].total;
            }
        };
        ASSERT_TRUE(match.Run(config, error)) << error;
        const drivefindings::FigureJudgement judged = drivefindings::JudgeFigures(plays);
        for (const std::string& fault : judged.faults)
            ADD_FAILURE() << fault;
        checked += judged.checked;
        yardsChecked += judged.yardsChecked;
    }
    EXPECT_GE(checked, 40) << "too few plays whose figures were checked";
    EXPECT_GE(yardsChecked, 40) << "too few plays whose statistics were checked";
    Application::GetInstance()->m_stringManager = nullptr;
}

} // namespace
