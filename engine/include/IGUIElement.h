#ifndef VDR_I_GUI_ELEMENT_H_INCLUDED
#define VDR_I_GUI_ELEMENT_H_INCLUDED

#include "EGUIAlignment.h"
#include "EGUIElementTypes.h"
#include "IAttributeExchangingObject.h"
#include "IEventReceiver.h"
#include "dimension2d.h"
#include "position2d.h"
#include "rect.h"
#include "vdrList.h"
#include "vdrString.h"

namespace vdr
{
namespace gui
{

class IGUIEnvironment;

//! The base of every GUI element: a node of the element tree with its screen
//! rectangle, its alignment to the parent, hit testing, tab navigation
//! settings and the exchange of its common settings through attributes.
//! A parent holds one reference on each child; Parent is borrowed.
class IGUIElement : public virtual io::IAttributeExchangingObject, public IEventReceiver
{
public:
    //! Joins the parent (when given) without a full position update.
    IGUIElement(EGUI_ELEMENT_TYPE type, IGUIEnvironment* environment, IGUIElement* parent, s32 id,
                const core::rect<s32>& rectangle);

    //! Lets go of every child.
    ~IGUIElement() override;

    //! An event the element does not handle climbs to its parent.
    bool OnEvent(const SEvent& event) override;

    //! Works out RelativeRect, AbsoluteRect and AbsoluteClippingRect from the
    //! parent, then updates the children.
    virtual void updateAbsolutePosition();

    //! True when the point lies in the clipping rectangle, borders included.
    virtual bool isPointInside(const core::position2d<s32>& point) const;

    //! Adopts the child (taking it from its former parent); null is ignored.
    virtual void addChild(IGUIElement* child);
    //! Lets the child go when it is one of ours.
    virtual void removeChild(IGUIElement* child);
    //! Leaves the parent.
    virtual void remove();

    //! Draws the children; the element itself draws nothing here.
    virtual void draw();
    virtual void OnPostRender(u32 timeMs);

    //! Moves the desired rectangle by the offset.
    virtual void move(core::position2d<s32> absoluteMovement);

    virtual bool isVisible() const;
    virtual void setVisible(bool visible);
    virtual bool isSubElement() const;
    virtual void setSubElement(bool subElement);
    virtual bool isEnabled() const;
    virtual void setEnabled(bool enabled);

    //! Null stores an empty text.
    virtual void setText(const wchar_t* text);
    virtual const wchar_t* getText() const;
    //! Null stores an empty text.
    virtual void setToolTipText(const wchar_t* text);
    virtual const core::stringw& getToolTipText() const;

    virtual s32 getID() const;
    virtual void setID(s32 id);

    //! Moves the child to the end of the list (drawn last, hit first).
    virtual bool bringToFront(IGUIElement* element);

    virtual const core::list<IGUIElement*>& getChildren() const;

    //! The first child with the id, depth first through the subtree when
    //! searchChildren is set; the element itself is never compared.
    virtual IGUIElement* getElementFromId(s32 id, bool searchChildren = false) const;

    //! The name of the element's kind; null for a kind without a name.
    virtual const c8* getTypeName() const;

    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    //! The topmost visible element under the point, or null.
    IGUIElement* getElementFromPoint(const core::position2d<s32>& point);

    //! Sets the desired rectangle (in parent coordinates) and updates.
    void setRelativePosition(const core::rect<s32>& r);
    void setAlignment(EGUI_ALIGNMENT left, EGUI_ALIGNMENT right, EGUI_ALIGNMENT top, EGUI_ALIGNMENT bottom);
    //! A side of 0 means no limit.
    void setMaxSize(core::dimension2d<s32> size);
    //! Each side is raised to at least 1.
    void setMinSize(core::dimension2d<s32> size);

    IGUIElement* getParent() const { return Parent; }
    const core::rect<s32>& getRelativePosition() const { return RelativeRect; }
    const core::rect<s32>& getAbsolutePosition() const { return AbsoluteRect; }
    const core::rect<s32>& getAbsoluteClippingRect() const { return AbsoluteClippingRect; }
    EGUI_ELEMENT_TYPE getType() const { return Type; }

    //! A not-clipped element is clipped against the root instead of its parent.
    void setNotClipped(bool noClip) { NoClip = noClip; }
    bool isNotClipped() const { return NoClip; }

    void setTabStop(bool enable) { TabStop = enable; }
    bool isTabStop() const { return TabStop; }
    //! A negative index numbers the element after the highest tab order of
    //! its tab group.
    void setTabOrder(s32 index);
    s32 getTabOrder() const { return TabOrder; }
    void setTabGroup(bool isGroup) { TabGroup = isGroup; }
    bool isTabGroup() const { return TabGroup; }
    //! The element itself when it is a tab group, else its nearest ancestor
    //! that is one, else null.
    IGUIElement* getTabGroup();

    //! Searches the subtree for the tab stop that follows startOrder in the
    //! direction given, among elements whose tab-group flag equals group.
    //! closest gets the nearest order beyond the start, first the lowest
    //! (highest when searching backwards). True when the wanted order itself
    //! was found.
    bool getNextElement(s32 startOrder, bool reverse, bool group, IGUIElement*& first, IGUIElement*& closest,
                        bool includeInvisible = false) const;

protected:
    core::list<IGUIElement*> Children;
    IGUIElement* Parent;
    core::rect<s32> RelativeRect;
    core::rect<s32> AbsoluteRect;
    core::rect<s32> AbsoluteClippingRect;
    core::rect<s32> DesiredRect;
    core::rect<s32> LastParentRect;
    //! Fractions of the parent's size for edges aligned EGUIA_SCALE.
    struct SScaleRect
    {
        f32 left, top, right, bottom;
    } ScaleRect;
    core::dimension2d<s32> MaxSize;
    core::dimension2d<s32> MinSize;
    bool Visible;
    bool Enabled;
    bool SubElement;
    bool NoClip;
    bool IgnoreAllClipping;
    core::stringw Text;
    core::stringw ToolTipText;
    s32 ID;
    bool TabStop;
    s32 TabOrder;
    bool TabGroup;
    EGUI_ALIGNMENT LeftAlign;
    EGUI_ALIGNMENT RightAlign;
    EGUI_ALIGNMENT TopAlign;
    EGUI_ALIGNMENT BottomAlign;
    IGUIEnvironment* Environment;
    EGUI_ELEMENT_TYPE Type;

private:
    //! The topmost ancestor, or the element itself without a parent.
    IGUIElement* getRoot();
    //! Sets the scale fraction of each edge aligned EGUIA_SCALE from r.
    void updateScaleRect(const core::rect<s32>& r);
};

} // namespace gui
} // namespace vdr

#endif
