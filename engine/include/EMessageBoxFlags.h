#ifndef VDR_E_MESSAGE_BOX_FLAGS_H_INCLUDED
#define VDR_E_MESSAGE_BOX_FLAGS_H_INCLUDED

namespace vdr
{
namespace gui
{

//! The buttons a message box shows; combine them as flags.
enum EMESSAGE_BOX_FLAG
{
    EMBF_OK = 0x1,
    EMBF_CANCEL = 0x2,
    EMBF_YES = 0x4,
    EMBF_NO = 0x8
};

} // namespace gui
} // namespace vdr

#endif
