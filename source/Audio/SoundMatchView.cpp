/*
 * Supplies a view that answers every question with zero or false, so the sound code can run
 * without a match and without null checks.
 */
#include "SoundMatchView.h"

namespace
{

//! No match: what the sound code sees before a match exists.
class NoMatchView : public ISoundMatchView
{
public:
    int32_t GetPlayState() const override { return 0; }
    int32_t GetPlayKind() const override { return 0; }
    bool IsPauseMenuOpen() const override { return false; }
    bool IsPlayCallScreenOpen() const override { return false; }
    bool IsForwardPassThrown() const override { return false; }
    bool GetOffenceQBMode(int32_t*) const override { return false; }
    bool IsOffencePuntFormation() const override { return false; }
    bool OffenceHasBall() const override { return false; }
    // With both counts at zero the strict comparison in AnnouncerStartPlay adds no blitz call.
    void CountDefence(int32_t* linemen, int32_t* modeFive) const override
    {
        *linemen = 0;
        *modeFive = 0;
    }
    // The carrier is left unwritten, so callers must test the result first.
    bool GetLastCarrier(SoundCarrierInfo*) const override { return false; }
};

} // namespace

ISoundMatchView* GetDefaultSoundMatchView()
{
    // Built on the first call and shared by all callers, who must not delete it.
    static NoMatchView view;
    return &view;
}
