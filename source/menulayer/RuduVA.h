// A menu movie as a stack of named screens: each state is bound to the clip
// of its own name; pushing shows a screen over the current one, popping
// returns to the one below, and events and script commands go to the state
// they concern.
#ifndef QBX_RUDUVA_H_INCLUDED
#define QBX_RUDUVA_H_INCLUDED

#include "RazidaZO.h"

class RuduVA : public RazidaZO, public RazidaZO::EventListener
{
public:
    enum
    {
        STATUS_NEW = 0,
        STATUS_SHOWN = 1,
        STATUS_HIDING = 2,
        STATUS_UNCOVERED = 3,
        STATUS_COVERED = 4
    };

    class State
    {
    public:
        enum
        {
            NAME_SIZE = 64
        };

        explicit State(const char* name);
        virtual ~State();

        virtual void Create() {}
        virtual void Show() {}
        virtual void Hide() {}
        virtual void GotFocus() {}
        virtual void LostFocus() {}
        virtual void Update() {}
        virtual void Update(int dt)
        {
            (void)dt;
            Update();
        }
        virtual void OnEvent(RazidaZO::Event& e) { (void)e; }
        virtual void OnFSCommand(const char* command, const char* argument)
        {
            (void)command;
            (void)argument;
        }
        virtual bool CanHandleEvent(RazidaZO::Event& e)
        {
            (void)e;
            return true;
        }

        const char* GetName() const { return m_name; }
        kxswf::character* GetClip() const { return m_clip.get_ptr(); }
        int GetStatus() const { return m_status; }
        RuduVA* GetMenu() const { return m_pMenu; }

        RuduVA* m_pMenu;
        char m_name[NAME_SIZE];
        kxswf::smart_ptr<kxswf::character> m_clip;
        kxswf::smart_ptr<kxswf::character> m_savedFocus;
        int m_status;
        //! Pushed hidden, the clip has not played its opening yet: an
        //! invisible clip runs no frame scripts, so the scripts of its "show"
        //! frame (the buttons' handlers) wait for the clip to be shown.
        bool m_bOpeningPending;
        //! The label it was pushed with, played when it is shown.
        char m_openingLabel[32];

    private:
        State(const State&) = delete;
        State& operator=(const State&) = delete;
    };

    RuduVA();
    ~RuduVA() override;

    void Unload() override;
    void Update(int dt, bool catchUp) override;
    void OnEvent(RazidaZO::Event& e) override;
    void OnFSCommand(const char* command, const char* argument) override;
    bool CanHandleEvent(RazidaZO::Event& e) override;
    virtual void SetFocusDefault();
    virtual bool PushMenu(const char* name);
    virtual void SwitchMenu(const char* name);
    virtual void PopMenu();

    void RegisterStates(State** states, int count);
    void RegisterState(State* state);
    State* GetState(const char* name) const;
    State* GetCurrentState() const;
    State* GetStateHandler(kxswf::character* c) const;
    void PopAll();
    int GetStackSize() const { return m_stack.size(); }
    State* GetStackState(int i) const { return i >= 0 && i < m_stack.size() ? m_stack[i] : nullptr; }

protected:
    //! Push and pop with the clip's visibility and the push's label chosen.
    bool PushState(const char* name, bool visible, const char* label);
    void PopState(bool visible);
    //! Binds a registered state to its clip; false when the movie lacks it.
    bool Bind(State* state);

    kxswf::array<State*> m_registered;
    kxswf::array<State*> m_stack;
};

#endif
