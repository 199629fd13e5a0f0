#include "IGUIElement.h"

#include "IAttributes.h"
#include "vdrTypes.h"

namespace vdr
{
namespace gui
{

namespace
{
//! Tab orders searched for from the start order -1 backwards: the wanted
//! value -2 stands for "beyond every real order".
const s32 TAB_ORDER_BEYOND_ALL = 1 << 30;

//! One edge moved by its alignment; fraction and parentSize serve "scale".
s32 alignedEdge(s32 edge, EGUI_ALIGNMENT align, s32 delta, f32 fraction, f32 parentSize)
{
    switch (align) {
    case EGUIA_LOWERRIGHT:
        return edge + delta;
    case EGUIA_CENTER:
        return edge + delta / 2;
    case EGUIA_SCALE:
        return core::sat_cast<s32>(fraction * parentSize);
    default:
        return edge;
    }
}
} // namespace

IGUIElement::IGUIElement(EGUI_ELEMENT_TYPE type, IGUIEnvironment* environment, IGUIElement* parent, s32 id,
                         const core::rect<s32>& rectangle)
    : Parent(nullptr), RelativeRect(rectangle), AbsoluteRect(rectangle), AbsoluteClippingRect(rectangle),
      DesiredRect(rectangle), LastParentRect(0, 0, 0, 0), ScaleRect{0.f, 0.f, 0.f, 0.f}, MaxSize(0, 0), MinSize(1, 1),
      Visible(true), Enabled(true), SubElement(false), NoClip(false), IgnoreAllClipping(false), ID(id), TabStop(false),
      TabOrder(-1), TabGroup(false), LeftAlign(EGUIA_UPPERLEFT), RightAlign(EGUIA_UPPERLEFT), TopAlign(EGUIA_UPPERLEFT),
      BottomAlign(EGUIA_UPPERLEFT), Environment(environment), Type(type)
{
    if (parent)
        parent->addChild(this);

    if (Parent) {
        LastParentRect = Parent->getAbsolutePosition();
        AbsoluteRect += Parent->getAbsolutePosition().UpperLeftCorner;
        AbsoluteClippingRect = AbsoluteRect;
        AbsoluteClippingRect.clipAgainst(Parent->AbsoluteClippingRect);
    }
}

IGUIElement::~IGUIElement()
{
    for (IGUIElement* child : Children) {
        child->Parent = nullptr;
        child->drop();
    }
}

bool IGUIElement::OnEvent(const SEvent& event)
{
    return Parent ? Parent->OnEvent(event) : false;
}

IGUIElement* IGUIElement::getRoot()
{
    IGUIElement* e = this;
    while (e->Parent)
        e = e->Parent;
    return e;
}

void IGUIElement::updateAbsolutePosition()
{
    core::rect<s32> parentAbsolute(0, 0, 0, 0);
    core::rect<s32> parentClip;
    if (Parent) {
        parentAbsolute = Parent->AbsoluteRect;
        parentClip = NoClip ? Parent->getRoot()->AbsoluteClippingRect : Parent->AbsoluteClippingRect;
    }

    const s32 dx = parentAbsolute.getWidth() - LastParentRect.getWidth();
    const s32 dy = parentAbsolute.getHeight() - LastParentRect.getHeight();

    const f32 fw =
        (LeftAlign == EGUIA_SCALE || RightAlign == EGUIA_SCALE) ? static_cast<f32>(parentAbsolute.getWidth()) : 0.f;
    const f32 fh =
        (TopAlign == EGUIA_SCALE || BottomAlign == EGUIA_SCALE) ? static_cast<f32>(parentAbsolute.getHeight()) : 0.f;

    DesiredRect.UpperLeftCorner.X = alignedEdge(DesiredRect.UpperLeftCorner.X, LeftAlign, dx, ScaleRect.left, fw);
    DesiredRect.LowerRightCorner.X = alignedEdge(DesiredRect.LowerRightCorner.X, RightAlign, dx, ScaleRect.right, fw);
    DesiredRect.UpperLeftCorner.Y = alignedEdge(DesiredRect.UpperLeftCorner.Y, TopAlign, dy, ScaleRect.top, fh);
    DesiredRect.LowerRightCorner.Y = alignedEdge(DesiredRect.LowerRightCorner.Y, BottomAlign, dy, ScaleRect.bottom, fh);

    RelativeRect = DesiredRect;
    const s32 w = DesiredRect.getWidth();
    const s32 h = DesiredRect.getHeight();
    if (w < MinSize.Width)
        RelativeRect.LowerRightCorner.X = RelativeRect.UpperLeftCorner.X + MinSize.Width;
    if (h < MinSize.Height)
        RelativeRect.LowerRightCorner.Y = RelativeRect.UpperLeftCorner.Y + MinSize.Height;
    if (MaxSize.Width && w > MaxSize.Width)
        RelativeRect.LowerRightCorner.X = RelativeRect.UpperLeftCorner.X + MaxSize.Width;
    if (MaxSize.Height && h > MaxSize.Height)
        RelativeRect.LowerRightCorner.Y = RelativeRect.UpperLeftCorner.Y + MaxSize.Height;
    RelativeRect.repair();

    AbsoluteRect = RelativeRect + parentAbsolute.UpperLeftCorner;

    if (!Parent)
        parentClip = AbsoluteRect;

    AbsoluteClippingRect = AbsoluteRect;
    if (!IgnoreAllClipping)
        AbsoluteClippingRect.clipAgainst(parentClip);

    LastParentRect = parentAbsolute;

    for (IGUIElement* child : Children)
        child->updateAbsolutePosition();
}

bool IGUIElement::isPointInside(const core::position2d<s32>& point) const
{
    return AbsoluteClippingRect.isPointInside(point);
}

void IGUIElement::addChild(IGUIElement* child)
{
    if (!child)
        return;
    child->grab();
    child->remove();
    child->LastParentRect = AbsoluteRect;
    child->Parent = this;
    Children.push_back(child);
}

void IGUIElement::removeChild(IGUIElement* child)
{
    for (core::list<IGUIElement*>::Iterator it = Children.begin(); it != Children.end(); ++it) {
        if (*it == child) {
            child->Parent = nullptr;
            child->drop();
            Children.erase(it);
            return;
        }
    }
}

void IGUIElement::remove()
{
    if (Parent)
        Parent->removeChild(this);
}

void IGUIElement::draw()
{
    if (!isVisible())
        return;
    for (IGUIElement* child : Children)
        child->draw();
}

void IGUIElement::OnPostRender(u32 timeMs)
{
    if (!isVisible())
        return;
    for (IGUIElement* child : Children)
        child->OnPostRender(timeMs);
}

void IGUIElement::move(core::position2d<s32> absoluteMovement)
{
    setRelativePosition(DesiredRect + absoluteMovement);
}

bool IGUIElement::isVisible() const
{
    return Visible;
}

void IGUIElement::setVisible(bool visible)
{
    Visible = visible;
}

bool IGUIElement::isSubElement() const
{
    return SubElement;
}

void IGUIElement::setSubElement(bool subElement)
{
    SubElement = subElement;
}

bool IGUIElement::isEnabled() const
{
    return Enabled;
}

void IGUIElement::setEnabled(bool enabled)
{
    Enabled = enabled;
}

void IGUIElement::setText(const wchar_t* text)
{
    Text = text ? text : L"";
}

const wchar_t* IGUIElement::getText() const
{
    return Text.c_str();
}

void IGUIElement::setToolTipText(const wchar_t* text)
{
    ToolTipText = text ? text : L"";
}

const core::stringw& IGUIElement::getToolTipText() const
{
    return ToolTipText;
}

s32 IGUIElement::getID() const
{
    return ID;
}

void IGUIElement::setID(s32 id)
{
    ID = id;
}

bool IGUIElement::bringToFront(IGUIElement* element)
{
    for (core::list<IGUIElement*>::Iterator it = Children.begin(); it != Children.end(); ++it) {
        if (*it == element) {
            Children.erase(it);
            Children.push_back(element);
            return true;
        }
    }
    return false;
}

const core::list<IGUIElement*>& IGUIElement::getChildren() const
{
    return Children;
}

IGUIElement* IGUIElement::getElementFromId(s32 id, bool searchChildren) const
{
    for (IGUIElement* child : Children) {
        if (child->getID() == id)
            return child;
        if (searchChildren) {
            if (IGUIElement* e = child->getElementFromId(id, true))
                return e;
        }
    }
    return nullptr;
}

const c8* IGUIElement::getTypeName() const
{
    if (Type < 0 || Type >= EGUIET_COUNT)
        return nullptr;
    return GUIElementTypeNames[Type];
}

IGUIElement* IGUIElement::getElementFromPoint(const core::position2d<s32>& point)
{
    if (!isVisible())
        return nullptr;

    core::list<IGUIElement*>::Iterator it = Children.getLast();
    for (; it != Children.end(); --it) {
        if (IGUIElement* target = (*it)->getElementFromPoint(point))
            return target;
    }

    return isPointInside(point) ? this : nullptr;
}

void IGUIElement::updateScaleRect(const core::rect<s32>& r)
{
    if (!Parent)
        return;
    const f32 w = static_cast<f32>(Parent->AbsoluteRect.getWidth());
    const f32 h = static_cast<f32>(Parent->AbsoluteRect.getHeight());
    if (LeftAlign == EGUIA_SCALE)
        ScaleRect.left = static_cast<f32>(r.UpperLeftCorner.X) / w;
    if (RightAlign == EGUIA_SCALE)
        ScaleRect.right = static_cast<f32>(r.LowerRightCorner.X) / w;
    if (TopAlign == EGUIA_SCALE)
        ScaleRect.top = static_cast<f32>(r.UpperLeftCorner.Y) / h;
    if (BottomAlign == EGUIA_SCALE)
        ScaleRect.bottom = static_cast<f32>(r.LowerRightCorner.Y) / h;
}

void IGUIElement::setRelativePosition(const core::rect<s32>& r)
{
    updateScaleRect(r);
    DesiredRect = r;
    updateAbsolutePosition();
}

void IGUIElement::setAlignment(EGUI_ALIGNMENT left, EGUI_ALIGNMENT right, EGUI_ALIGNMENT top, EGUI_ALIGNMENT bottom)
{
    LeftAlign = left;
    RightAlign = right;
    TopAlign = top;
    BottomAlign = bottom;
    updateScaleRect(DesiredRect);
}

void IGUIElement::setMaxSize(core::dimension2d<s32> size)
{
    MaxSize = size;
    updateAbsolutePosition();
}

void IGUIElement::setMinSize(core::dimension2d<s32> size)
{
    MinSize = size;
    if (MinSize.Width < 1)
        MinSize.Width = 1;
    if (MinSize.Height < 1)
        MinSize.Height = 1;
    updateAbsolutePosition();
}

IGUIElement* IGUIElement::getTabGroup()
{
    IGUIElement* e = this;
    while (e && !e->isTabGroup())
        e = e->Parent;
    return e;
}

void IGUIElement::setTabOrder(s32 index)
{
    if (index >= 0) {
        TabOrder = index;
        return;
    }

    TabOrder = 0;
    IGUIElement* searchRoot = isTabGroup() ? getRoot() : getTabGroup();
    if (!searchRoot)
        return;

    IGUIElement* first = nullptr;
    IGUIElement* closest = nullptr;
    searchRoot->getNextElement(-1, true, isTabGroup(), first, closest, true);
    if (first)
        TabOrder = first->getTabOrder() + 1;
}

bool IGUIElement::getNextElement(s32 startOrder, bool reverse, bool group, IGUIElement*& first, IGUIElement*& closest,
                                 bool includeInvisible) const
{
    s32 wanted = startOrder + (reverse ? -1 : 1);
    if (wanted == -2)
        wanted = TAB_ORDER_BEYOND_ALL;

    for (IGUIElement* child : Children) {
        if ((!child->isVisible() && !includeInvisible) || (!group && child->isTabGroup()))
            continue;

        if (child->isTabStop() && child->isTabGroup() == group) {
            const s32 c = child->getTabOrder();
            if (c == wanted) {
                closest = child;
                return true;
            }

            if (!closest) {
                if (reverse ? c < startOrder : c > startOrder)
                    closest = child;
            } else {
                const s32 best = closest->getTabOrder();
                if (reverse ? (best < c && c < startOrder) : (startOrder < c && c < best))
                    closest = child;
            }

            if (!first || (reverse ? c > first->getTabOrder() : c < first->getTabOrder()))
                first = child;
        }

        if (child->getNextElement(startOrder, reverse, group, first, closest, false))
            return true;
    }
    return false;
}

void IGUIElement::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions*) const
{
    out->addInt("Id", ID);
    out->addString("Caption", getText());
    out->addRect("Rect", DesiredRect);
    out->addPosition2d("MinSize", core::position2di(MinSize.Width, MinSize.Height));
    out->addPosition2d("MaxSize", core::position2di(MaxSize.Width, MaxSize.Height));
    out->addBool("NoClip", NoClip);
    out->addBool("IgnoreAllClipping", IgnoreAllClipping);
    out->addEnum("LeftAlign", LeftAlign, GUIAlignmentNames);
    out->addEnum("RightAlign", RightAlign, GUIAlignmentNames);
    out->addEnum("TopAlign", TopAlign, GUIAlignmentNames);
    out->addEnum("BottomAlign", BottomAlign, GUIAlignmentNames);
    out->addBool("Visible", Visible);
    out->addBool("Enabled", Enabled);
    out->addBool("TabStop", TabStop);
    out->addBool("TabGroup", TabGroup);
    out->addInt("TabOrder", TabOrder);
}

void IGUIElement::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions*)
{
    setID(in->getAttributeAsInt("Id"));
    setText(in->getAttributeAsStringW("Caption").c_str());
    setVisible(in->getAttributeAsBool("Visible"));
    setEnabled(in->getAttributeAsBool("Enabled"));
    TabStop = in->getAttributeAsBool("TabStop");
    TabGroup = in->getAttributeAsBool("TabGroup");
    TabOrder = in->getAttributeAsInt("TabOrder");

    const core::position2di maxSize = in->getAttributeAsPosition2d("MaxSize");
    setMaxSize(core::dimension2d<s32>(maxSize.X, maxSize.Y));
    const core::position2di minSize = in->getAttributeAsPosition2d("MinSize");
    setMinSize(core::dimension2d<s32>(minSize.X, minSize.Y));

    NoClip = in->getAttributeAsBool("NoClip");
    IgnoreAllClipping = in->getAttributeAsBool("IgnoreAllClipping");

    setAlignment(static_cast<EGUI_ALIGNMENT>(in->getAttributeAsEnumeration("LeftAlign", GUIAlignmentNames)),
                 static_cast<EGUI_ALIGNMENT>(in->getAttributeAsEnumeration("RightAlign", GUIAlignmentNames)),
                 static_cast<EGUI_ALIGNMENT>(in->getAttributeAsEnumeration("TopAlign", GUIAlignmentNames)),
                 static_cast<EGUI_ALIGNMENT>(in->getAttributeAsEnumeration("BottomAlign", GUIAlignmentNames)));

    setRelativePosition(in->getAttributeAsRect("Rect"));
}

} // namespace gui
} // namespace vdr
