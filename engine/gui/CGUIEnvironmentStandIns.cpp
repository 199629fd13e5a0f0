#include "CGUIEnvironment.h"

namespace vdr
{
namespace gui
{

// Tool-tips are static texts, and this engine has no static-text element: no
// tool-tip is ever made.
IGUIElement* CGUIEnvironment::createToolTip(const wchar_t*, const core::rect<s32>&)
{
    return nullptr;
}

} // namespace gui
} // namespace vdr
