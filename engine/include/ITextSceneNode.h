#ifndef VDR_I_TEXT_SCENE_NODE_H_INCLUDED
#define VDR_I_TEXT_SCENE_NODE_H_INCLUDED

#include "ISceneNode.h"
#include "SColor.h"

namespace vdr
{
namespace scene
{

//! Something that shows a line of text.
class IText
{
public:
    //! Null gives the empty text.
    virtual void setText(const wchar_t* text) = 0;
    virtual void setTextColor(video::SColor color) = 0;

protected:
    ~IText() {}
};

//! A scene node that shows a text at its position.
class ITextSceneNode : public IText, public ISceneNode
{
public:
    ITextSceneNode(s32 id, const core::vector3df& position = core::vector3df(0, 0, 0))
        : ISceneNode(id, position, core::quaternion(0, 0, 0, 1), core::vector3df(1.0f, 1.0f, 1.0f))
    {}
    virtual ~ITextSceneNode() {}
};

} // namespace scene
} // namespace vdr

#endif
