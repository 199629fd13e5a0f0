// The screens of the roster editor's movie: the offensive and defensive
// depth trees where a role is picked, the players of that role in
// depth-chart order where two can be swapped, and one player's page with
// his portrait and ratings.
#ifndef QBX_ROSTER_SCREENS_H_INCLUDED
#define QBX_ROSTER_SCREENS_H_INCLUDED

#include <vector>

#include "menulayer/AbstractMenu.h"
#include "vdrString.h"

class GSMenuRoster;
namespace Structs
{
class Player;
}
namespace kxswf
{
struct render_state;
} // namespace kxswf
namespace vdr
{
namespace video
{
class ITexture;
} // namespace video
} // namespace vdr

//! What the screens of the editor share: their owner and the commands of
//! both depth trees.
class RosterMenu : public AbstractMenu
{
public:
    using AbstractMenu::AbstractMenu;
    GSMenuRoster* Roster() const;

protected:
    //! "Quit" and "SelectRoster"; false for any other command.
    bool TreeCommand(const char* command, const char* argument);
};

class RosterTreeOff : public RosterMenu
{
public:
    using RosterMenu::RosterMenu;
    void Show() override;
    void OnFSCommand(const char* command, const char* argument) override;
};

class RosterTreeDef : public RosterMenu
{
public:
    using RosterMenu::RosterMenu;
    void Show() override;
    void OnFSCommand(const char* command, const char* argument) override;
};

class RosterPlayers : public RosterMenu
{
public:
    using RosterMenu::RosterMenu;
    void Show() override;
    void GotFocus() override;
    void OnFSCommand(const char* command, const char* argument) override;

private:
    //! Sets the enabled mark of "btnBack" and "btnOk" without a label.
    void MarkButtons(bool enabled);
};

class RosterIndividual : public RosterMenu
{
public:
    RosterIndividual(const char* name, StateBase* owner);
    ~RosterIndividual() override;
    void Show() override;
    void RegisterDisplayCallback() override;
    static void CallbackEntry(kxswf::render_state& state, void* screen);
    void DisplayPlayerStats();

    //! "roster_<team>_<last>_<first>.png" in lower case with '-' and ' '
    //! as '_'; false when the team or the names are missing or it does not
    //! fit.
    static bool PortraitFileName(int team, const Structs::Player& record, char* out, int size);
    //! The page's text of a record: role, number and names, overall
    //! rating, the role's ratings, then speed, pace and evasion.
    static void PlayerText(const Structs::Player& record, vdr::core::stringc& text);
    //! Appends "<label>: <value> ".
    static void Concat(vdr::core::stringc& text, const char* label, int value);

    vdr::video::ITexture* m_pPortrait;
    vdr::video::ITexture* m_pUnknownPortrait;
    //! Every portrait shown since the screen was made; the driver keeps
    //! them until the screen goes.
    std::vector<vdr::video::ITexture*> m_portraits;
};

#endif
