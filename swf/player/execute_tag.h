#ifndef KXSWF_EXECUTE_TAG_H_INCLUDED
#define KXSWF_EXECUTE_TAG_H_INCLUDED

namespace kxswf
{
class character;

//! A command of a frame that the timeline replays; owned by the frame list
//! that holds it.
class execute_tag
{
public:
    virtual ~execute_tag() {}
    //! Reached by normal playback.
    virtual void execute(character* target) { (void)target; }
    //! Reached while the timeline is rebuilt by a jump; actions and sounds
    //! stay out by default.
    virtual void execute_state(character* target) { (void)target; }
    //! Undoes the tag of a later frame while jumping backwards.
    virtual void execute_state_reverse(character* target, int frame)
    {
        (void)frame;
        execute_state(target);
    }
    virtual bool is_remove_tag() const { return false; }
    virtual bool is_action_tag() const { return false; }
    //! -1: the tag places nothing.
    virtual int get_depth_id_of_replace_or_add_tag() const { return -1; }
};
} // namespace kxswf

#endif
