/*
 * Handles the roster editor's screens, which lead from a depth tree to the players of a role and
 * on to a single player. They pass their choices through the owning GSMenuRoster: a tree command
 * stores the role and sets the list, the list stores the selected player, and the player page
 * reads him back when shown. That order matters, since a later screen takes the stored selection
 * as it finds it. The player page also owns the portrait textures it has loaded and gives them
 * back to the driver when it is destroyed.
 */
#include "RosterScreens.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "GSMenuRoster.h"
#include "ITexture.h"
#include "data/PlayerFields.h"
#include "IVideoDriver.h"
#include "career/Roster.h"
#include "presentation/SceneHelper.h"
#include "Audio/SoundIds.h"
#include "data/StringManager.h"
#include "data/Structs.h"
#include "data/TeamStatInfo.h"

namespace
{
const char* const UNKNOWN_PORTRAIT = "roster_unkwon.png";
const int32_t TITLE_DEPTH_CHART = 161;
const int32_t TEXT_PLAYER_INFO = 73;

bool is(const char* a, const char* b)
{
    return a && std::strcmp(a, b) == 0;
}

// Lets names and labels that may be null be appended to a string as nothing.
const char* text(const char* s)
{
    return s ? s : "";
}

// A role button's field and the text it shows.
struct RoleButton
{
    const char* field;
    const char* label;
};

// Shared by both trees. The count must match the array passed in, as the loop has no other end,
// and both ends of the slider get the same text.
void showTree(RazidaZO* menu, const RoleButton* buttons, int count, const char* slider)
{
    menu->SetText("MenuTitle.text", MenuText(TITLE_DEPTH_CHART));
    for (int i = 0; i < count; ++i)
        menu->SetText(buttons[i].field, buttons[i].label);
    menu->SetText("btnSliderLeft.text", slider);
    menu->SetText("btnSliderRight.text", slider);
}

} // namespace

// An unchecked cast: the screens of this editor must be owned by a GSMenuRoster.
GSMenuRoster* RosterMenu::Roster() const
{
    return static_cast<GSMenuRoster*>(m_pOwner);
}

bool RosterMenu::TreeCommand(const char* command, const char* argument)
{
    GSMenuRoster* roster = Roster();
    if (is(command, "Quit")) {
        // Only raises a flag on the owner; no menu is popped here.
        roster->m_bQuit = true;
        return true;
    }
    if (is(command, "SelectRoster")) {
        // The leading :: is needed because inside this class the plain name Roster means the
        // member function. The role is stored as well as passed on, because "Restore" on the
        // players' screen uses it later.
        roster->m_selectedRole = ::Roster::Str2Role(argument);
        roster->SetRosters(roster->m_selectedRole);
        return true;
    }
    return false;
}

// Depth trees.

void RosterTreeOff::Show()
{
    static const RoleButton buttons[] = {{"btnC.text", "C"},   {"btnTE.text", "TE"}, {"btnG.text", "G"},
                                         {"btnWR.text", "WR"}, {"btnQB.text", "QB"}, {"btnT.text", "T"},
                                         {"btnFB.text", "FB"}, {"btnTB.text", "TB"}};
    showTree(m_pMenu, buttons, 8, "D");
}

void RosterTreeOff::OnFSCommand(const char* command, const char* argument)
{
    // The shared tree commands go first; only what they do not recognise reaches AbstractMenu, so
    // a handled command is not processed twice.
    if (!TreeCommand(command, argument))
        AbstractMenu::OnFSCommand(command, argument);
}

void RosterTreeDef::Show()
{
    static const RoleButton buttons[] = {{"btnDL.text", "DL"},    {"btnLE.text", "LE"},   {"btnRE.text", "RE"},
                                         {"btnLOLB.text", "OLB"}, {"btnMLB.text", "MLB"}, {"btnROLB.text", "ROLB"},
                                         {"btnCB.text", "CB"},    {"btnSS.text", "SS"},   {"btnFS.text", "FS"}};
    showTree(m_pMenu, buttons, 9, "0");
}

void RosterTreeDef::OnFSCommand(const char* command, const char* argument)
{
    if (!TreeCommand(command, argument))
        AbstractMenu::OnFSCommand(command, argument);
}

// Players of a role.

void RosterPlayers::Show()
{
    m_pMenu->SetText("btnPlayerInfo.text", MenuText(TEXT_PLAYER_INFO));
}

// Brings the list back to a state with nothing selected: the info button is hidden and the movie
// is told to drop its objects. The "ClearAll" command runs the same reset.
void RosterPlayers::GotFocus()
{
    m_pMenu->SetVisible(Path("btnPlayerInfo"), false);
    m_pMenu->InvokeASCallback("RosterPlayers.grpCapsuls", "ClearObj");
    m_pMenu->InvokeASCallback("RosterPlayers.grpCapsuls", "ReleaseAllAnimObj");
}

void RosterPlayers::MarkButtons(bool enabled)
{
    for (const char* name : {"btnBack", "btnOk"}) {
        RazidaZO::SetSpriteMember(m_pMenu->Find(Path(name)), "enabled", kxswf::as_value(enabled));
    }
}

void RosterPlayers::OnFSCommand(const char* command, const char* argument)
{
    GSMenuRoster* roster = Roster();
    if (is(command, "ClearAll")) {
        GotFocus();
    } else if (is(command, "Ok")) {
        PlayMenuSound(SoundId::MENU_SELECT);
    } else if (is(command, "Back")) {
        PlayMenuSound(SoundId::MENU_BACK);
    } else if (is(command, "PopMenu")) {
        PopMenu(false, false, true);
    } else if (is(command, "Swap")) {
        // Both numbers start at -1, so an argument that is missing or cut short hands Swap a -1
        // and not an undefined value. From "3" alone, a becomes 3 and b stays -1.
        int a = -1, b = -1;
        if (argument)
            std::sscanf(argument, "%d %d", &a, &b);
        ::Roster::Swap(roster->m_priorities, roster->m_teamId, a, b);
    } else if (is(command, "Restore")) {
        // Works on the role that TreeCommand stored when the list was opened.
        roster->RestoreTeamStatInfo(roster->m_selectedRole);
    } else if (is(command, "RegisterButtons")) {
        MarkButtons(true);
    } else if (is(command, "UnRegisterButtons")) {
        MarkButtons(false);
    } else if (is(command, "SetUserInfoEnable")) {
        // Any argument other than "true", a missing one included, hides the button.
        m_pMenu->SetVisible(Path("btnPlayerInfo"), is(argument, "true"));
    } else if (is(command, "PlayerInfo")) {
        int n = -1;
        // The number is a place in the list and is checked before it is used as an index: with 5
        // priorities, 0 to 4 pass and 5 is refused. A refused command does nothing, not even play
        // the sound.
        if (!argument || std::sscanf(argument, "%d", &n) != 1 || n < 0 ||
            n >= static_cast<int>(roster->m_priorities.size()))
            return;
        // Goes from the place in the list to its priority and from there to the player. This must
        // be stored before the push, because RosterIndividual::Show reads m_selectedPlayer.
        roster->m_selectedPlayer = roster->FindRosterWithPriority(roster->m_priorities[static_cast<std::size_t>(n)]);
        PlayMenuSound(SoundId::MENU_SELECT);
        m_pMenu->PushMenu("RosterIndividual");
    } else {
        AbstractMenu::OnFSCommand(command, argument);
    }
}

// One player's page.

RosterIndividual::RosterIndividual(const char* name, StateBase* owner)
    : RosterMenu(name, owner), m_pPortrait(nullptr), m_pUnknownPortrait(nullptr)
{
    // Loaded once with the screen, as the last choice when Show gets no other picture.
    if (m_pDriver)
        m_pUnknownPortrait = m_pDriver->getTexture(UNKNOWN_PORTRAIT);
    if (m_pUnknownPortrait)
        SceneHelper::SetMinMagFilters(m_pUnknownPortrait, static_cast<vdr::video::E_TEXTURE_FILTER_TYPE>(0),
                                      static_cast<vdr::video::E_TEXTURE_FILTER_TYPE>(0));
}

RosterIndividual::~RosterIndividual()
{
    if (m_pDriver) {
        // The unknown portrait is skipped here and removed once below. It can be in the list too,
        // because Show adds whatever texture it displayed, and removing it in both places would
        // release it twice.
        for (vdr::video::ITexture* portrait : m_portraits)
            if (portrait != m_pUnknownPortrait)
                m_pDriver->removeTexture(portrait);
        if (m_pUnknownPortrait)
            m_pDriver->removeTexture(m_pUnknownPortrait);
    }
    m_pPortrait = nullptr;
    m_pUnknownPortrait = nullptr;
    // Played from the destructor, so the sound follows the end of the page and not a particular
    // command.
    PlayMenuSound(SoundId::MENU_BACK);
}

// Joins the parts first and normalises the whole name afterwards. Team "Sharks", last name "Doe
// Ray" and first name "Jo" give "roster_Sharks_Doe Ray_Jo.png", which ends as
// "roster_sharks_doe_ray_jo.png". When the result is false, the buffer must not be used: it may be
// untouched or hold a cut name.
bool RosterIndividual::PortraitFileName(int team, const Structs::Player& record, char* out, int size)
{
    const TeamStatInfo* info = TeamStatInfos::Get(team);
    if (!out || size <= 0 || !info || !info->shortName || !record.firstName || !record.lastName)
        return false;
    // The names come from the data tables: a separator in them would reach
    // outside the application folder.
    for (const char* part :
         {info->shortName, static_cast<const char*>(record.lastName), static_cast<const char*>(record.firstName)})
        if (std::strpbrk(part, "/\\"))
            return false;
    const int n = std::snprintf(out, static_cast<std::size_t>(size), "roster_%s_%s_%s.png", info->shortName,
                                record.lastName, record.firstName);
    // snprintf returns the length the full name needs, without the final zero. With a buffer of
    // 256, a name of 255 characters fits and one of 256 is refused.
    if (n < 0 || n >= size)
        return false;
    ::Roster::FixRosterFilename(out);
    StringManager::StrToLower(out);
    return true;
}

void RosterIndividual::Show()
{
    m_pMenu->SetText("btnPlayerInfo.text", MenuText(TEXT_PLAYER_INFO));
    GSMenuRoster* roster = Roster();
    const Structs::Player* r = roster->GetRecord(roster->m_selectedPlayer);
    vdr::video::ITexture* portrait = nullptr;
    char name[256];
    // The player's own portrait is tried first, then the unknown one by name, and finally the
    // texture kept from the constructor. A selection without a record skips the first step.
    if (m_pDriver && r && PortraitFileName(roster->m_teamId, *r, name, sizeof name))
        portrait = m_pDriver->getTexture(name);
    if (m_pDriver && !portrait)
        portrait = m_pDriver->getTexture(UNKNOWN_PORTRAIT);
    if (portrait) {
        SceneHelper::SetMinMagFilters(portrait, static_cast<vdr::video::E_TEXTURE_FILTER_TYPE>(0),
                                      static_cast<vdr::video::E_TEXTURE_FILTER_TYPE>(0));
        // A texture is listed once however often it is shown, because the destructor removes it
        // once for each entry.
        if (std::find(m_portraits.begin(), m_portraits.end(), portrait) == m_portraits.end())
            m_portraits.push_back(portrait);
    }
    m_pPortrait = portrait ? portrait : m_pUnknownPortrait;
    DisplayPlayerStats();
}

void RosterIndividual::RegisterDisplayCallback()
{
    m_pMenu->RegisterDisplayCallback("RosterIndividual.center.picture", &RosterIndividual::CallbackEntry, this);
}

void RosterIndividual::CallbackEntry(kxswf::render_state& state, void* screen)
{
    RosterIndividual* self = static_cast<RosterIndividual*>(screen);
    if (!self->m_pPortrait || !self->m_pDriver)
        return;
    // The matrix is in twips, 20 to a pixel, and the offsets centre the 100 by 160 picture on the
    // clip's origin. With tx 4800 and ty 3200 the origin is at 240, 160, so the drawing starts at
    // 190, 80.
    const vdr::s32 x = vdr::core::sat_cast<vdr::s32>(state.m_world_matrix.tx / 20.0f) - 50;
    const vdr::s32 y = vdr::core::sat_cast<vdr::s32>(state.m_world_matrix.ty / 20.0f) - 80;
    self->m_pDriver->beginScene2D(true);
    self->m_pDriver->draw2DImage(self->m_pPortrait, vdr::core::position2d<vdr::s32>(x, y),
                                 vdr::core::rect<vdr::s32>(0, 0, 100, 160), nullptr,
                                 vdr::video::SColor(255, 255, 255, 255), false);
    self->m_pDriver->endScene2D();
}

void RosterIndividual::Concat(vdr::core::stringc& out, const char* label, int value)
{
    out += text(label);
    out += ": ";
    out += value;
    out += " ";
}

void RosterIndividual::PlayerText(const Structs::Player& r, vdr::core::stringc& out)
{
    // Reserves room at the start, so the many small appends below need not grow the string step by
    // step.
    out.reserve(1024);
    out += text(::Roster::Role2Str(r.role));
    out += " #";
    out += static_cast<int>(r.number);
    out += " ";
    out += text(r.firstName);
    out += " ";
    out += text(r.lastName);
    out += "\n";
    out += "OVR: ";
    out += static_cast<int>(r.overall);
    out += "\n";
    PlayerFields::Rating ratings[PlayerFields::MAX_CARD_RATINGS];
    // Both calls fill the same array, and what CardRatings leaves there is printed. The first call
    // is needed only for its count, which marks where the role's own ratings end.
    const int own = PlayerFields::RoleRatings(r.role, ratings);
    const int all = PlayerFields::CardRatings(r.role, ratings);
    for (int i = 0; i < all; ++i) {
        // Starts a new line after the role's own ratings: with own 5 and all 8, the break comes
        // before index 5. If both counts are equal there is no break.
        if (i == own)
            out += "\n";
        Concat(out, MenuText(ratings[i].label), PlayerFields::FieldValue(r, ratings[i].field));
    }
}

void RosterIndividual::DisplayPlayerStats()
{
    GSMenuRoster* roster = Roster();
    const Structs::Player* r = roster->GetRecord(roster->m_selectedPlayer);
    vdr::core::stringc page;
    // Without a record the page stays empty and is still sent, so the text of the player shown
    // before does not remain.
    if (r)
        PlayerText(*r, page);
    m_pMenu->SetText(Path("info"), page.c_str(), false);
}
