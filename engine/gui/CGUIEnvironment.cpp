#include "CGUIEnvironment.h"

#include "CDefaultGUIElementFactory.h"
#include "CGUISkin.h"
#include "IFileSystem.h"
#include "IGUIFont.h"
#include "IGUIFontBitmap.h"
#include "IGUISkin.h"
#include "IGUISpriteBank.h"
#include "IOSOperator.h"
#include "IVideoDriver.h"
#include "os.h"

namespace vdr
{
namespace gui
{

namespace
{
const s32 KEY_TAB = 9;

//! The root covers the screen as the driver reports it at construction.
core::rect<s32> screenRect(video::IVideoDriver* driver)
{
    if (!driver)
        return core::rect<s32>(0, 0, 0, 0);
    const core::dimension2d<s32>& size = driver->getScreenSize();
    return core::rect<s32>(0, 0, size.Width, size.Height);
}
} // namespace

CGUIEnvironment::CGUIEnvironment(io::IFileSystem* fs, video::IVideoDriver* driver, IOSOperator* op)
    : IGUIElement(EGUIET_ELEMENT, nullptr, nullptr, 0, screenRect(driver)), ToolTip{0, 1000, nullptr}, Driver(driver),
      Hovered(nullptr), Focus(nullptr), LastHoveredMousePos(0, 0), CurrentSkin(nullptr), FileSystem(fs),
      UserReceiver(nullptr), Operator(op), ReadDepth(0)
{
    if (Driver)
        Driver->grab();
    if (FileSystem)
        FileSystem->grab();
    if (Operator)
        Operator->grab();

    IGUIElementFactory* factory = new (EMH_DEFAULT) CDefaultGUIElementFactory(this);
    registerGUIElementFactory(factory);
    factory->drop();

    loadBuiltInFont();

    IGUISkin* skin = createSkin(EGST_WINDOWS_METALLIC);
    setSkin(skin);
    skin->drop();

    Environment = this;
    TabGroup = true;
}

CGUIEnvironment::~CGUIEnvironment()
{
    if (Hovered && Hovered != this) {
        Hovered->drop();
        Hovered = nullptr;
    }
    if (Driver) {
        Driver->drop();
        Driver = nullptr;
    }
    if (Focus) {
        Focus->drop();
        Focus = nullptr;
    }
    if (ToolTip.Element) {
        ToolTip.Element->drop();
        ToolTip.Element = nullptr;
    }
    if (FileSystem) {
        FileSystem->drop();
        FileSystem = nullptr;
    }
    if (Operator) {
        Operator->drop();
        Operator = nullptr;
    }
    if (CurrentSkin) {
        CurrentSkin->drop();
        CurrentSkin = nullptr;
    }

    for (u32 i = 0; i < Banks.size(); ++i)
        if (Banks[i].Bank)
            Banks[i].Bank->drop();
    for (u32 i = 0; i < Fonts.size(); ++i)
        if (Fonts[i].Font)
            Fonts[i].Font->drop();
    for (u32 i = 0; i < GUIElementFactoryList.size(); ++i)
        GUIElementFactoryList[i]->drop();
}

void CGUIEnvironment::drawAll()
{
    if (Driver) {
        core::dimension2d<s32> dim = Driver->getScreenSize();
        const video::E_ORTHO_ORIENTATION o = Driver->getOrthoOrientation();
        if (o == video::EOO_90 || o == video::EOO_270) {
            const s32 w = dim.Width;
            dim.Width = dim.Height;
            dim.Height = w;
        }
        if (AbsoluteRect.LowerRightCorner != core::position2d<s32>(dim.Width, dim.Height)) {
            DesiredRect.LowerRightCorner = core::position2d<s32>(dim.Width, dim.Height);
            AbsoluteRect = DesiredRect;
            AbsoluteClippingRect = DesiredRect;
            updateAbsolutePosition();
        }
    }

    if (ToolTip.Element)
        bringToFront(ToolTip.Element);

    draw();
    OnPostRender(os::Timer::getTime());
}

bool CGUIEnvironment::sendGUIEvent(IGUIElement* target, EGUI_EVENT_TYPE type, IGUIElement* caller, IGUIElement* element)
{
    SEvent e{};
    e.EventType = EET_GUI_EVENT;
    e.GUIEvent.Caller = caller;
    e.GUIEvent.Element = element;
    e.GUIEvent.EventType = type;
    return target->OnEvent(e);
}

bool CGUIEnvironment::setFocus(IGUIElement* element)
{
    if (Focus == element)
        return false;
    if (element == this)
        element = nullptr;

    if (element)
        element->grab();

    IGUIElement* currentFocus = nullptr;
    if (Focus) {
        currentFocus = Focus;
        currentFocus->grab();
        if (sendGUIEvent(Focus, EGET_ELEMENT_FOCUS_LOST, Focus, element)) {
            if (element)
                element->drop();
            currentFocus->drop();
            return false;
        }
    }

    if (element) {
        // The old focus has been told that it lost the focus; it stays
        // focused when the new element refuses.
        if (!currentFocus && Focus) {
            currentFocus = Focus;
            currentFocus->grab();
        }
        if (sendGUIEvent(element, EGET_ELEMENT_FOCUSED, element, Focus)) {
            element->drop();
            if (currentFocus)
                currentFocus->drop();
            return false;
        }
    }

    if (currentFocus)
        currentFocus->drop();
    if (Focus)
        Focus->drop();
    Focus = element;
    return true;
}

IGUIElement* CGUIEnvironment::getFocus() const
{
    return Focus;
}

bool CGUIEnvironment::removeFocus(IGUIElement* element)
{
    if (!Focus || Focus != element)
        return true;
    if (sendGUIEvent(Focus, EGET_ELEMENT_FOCUS_LOST, Focus, nullptr))
        return false;
    if (Focus) {
        Focus->drop();
        Focus = nullptr;
    }
    return true;
}

bool CGUIEnvironment::hasFocus(IGUIElement* element) const
{
    return element == Focus;
}

video::IVideoDriver* CGUIEnvironment::getVideoDriver() const
{
    return Driver;
}

io::IFileSystem* CGUIEnvironment::getFileSystem() const
{
    return FileSystem;
}

IOSOperator* CGUIEnvironment::getOSOperator() const
{
    return Operator;
}

void CGUIEnvironment::clear()
{
    if (Focus) {
        Focus->drop();
        Focus = nullptr;
    }
    if (Hovered && Hovered != this) {
        Hovered->drop();
        Hovered = nullptr;
    }
    while (!Children.empty())
        (*Children.getLast())->remove();
}

void CGUIEnvironment::updateHoveredElement(core::position2d<s32> mousePos)
{
    IGUIElement* lastHovered = Hovered;
    LastHoveredMousePos = mousePos;

    Hovered = getElementFromPoint(mousePos);

    if (Hovered) {
        const u32 now = os::Timer::getTime();

        if (Hovered != this)
            Hovered->grab();

        if (Hovered != lastHovered) {
            if (lastHovered)
                sendGUIEvent(lastHovered, EGET_ELEMENT_LEFT, lastHovered, nullptr);

            if (ToolTip.Element) {
                ToolTip.Element->remove();
                ToolTip.Element->drop();
                ToolTip.Element = nullptr;
                ToolTip.LastTime += 500;
            } else if (now - ToolTip.LastTime < ToolTip.LastTime) {
                // Moving on from one element to the next soon after: the
                // next tool-tip comes without the full delay.
                ToolTip.LastTime += 500;
            } else {
                ToolTip.LastTime = now;
            }

            sendGUIEvent(Hovered, EGET_ELEMENT_HOVERED, Hovered, nullptr);
        }
    }

    if (lastHovered && lastHovered != this)
        lastHovered->drop();
}

bool CGUIEnvironment::postEventFromUser(const SEvent& event)
{
    switch (event.EventType) {
    case EET_MOUSE_INPUT_EVENT: {
        updateHoveredElement(core::position2d<s32>(event.MouseInput.X, event.MouseInput.Y));

        if (event.MouseInput.Event == EMIE_LMOUSE_PRESSED_DOWN) {
            if ((Hovered && Hovered != Focus) || !Focus)
                setFocus(Hovered);
        }

        if (Focus) {
            if (Focus->OnEvent(event))
                return true;
            if (Focus)
                return false;
        }

        if (Hovered)
            return Hovered->OnEvent(event);
        return false;
    }
    case EET_KEY_INPUT_EVENT: {
        if (event.KeyInput.PressedDown && event.KeyInput.Key == KEY_TAB) {
            IGUIElement* next = getNextElement(event.KeyInput.Shift, event.KeyInput.Control);
            if (next && next != Focus) {
                if (setFocus(next))
                    return true;
            }
        }
        return Focus ? Focus->OnEvent(event) : false;
    }
    default:
        return false;
    }
}

void CGUIEnvironment::setUserEventReceiver(IEventReceiver* evr)
{
    UserReceiver = evr;
}

bool CGUIEnvironment::OnEvent(const SEvent& event)
{
    if (!UserReceiver)
        return false;
    if (event.EventType == EET_MOUSE_INPUT_EVENT || event.EventType == EET_KEY_INPUT_EVENT)
        return false;
    if (event.EventType == EET_GUI_EVENT && event.GUIEvent.Caller == this)
        return false;
    return UserReceiver->OnEvent(event);
}

void CGUIEnvironment::OnPostRender(u32 time)
{
    IGUIFont* font = CurrentSkin ? CurrentSkin->getFont(EGDF_TOOLTIP) : nullptr;
    if (time - ToolTip.LastTime >= ToolTip.LaunchTime && Hovered && Hovered != this && !ToolTip.Element &&
        !Hovered->getToolTipText().empty() && font) {
        const core::stringw& text = Hovered->getToolTipText();
        core::dimension2d<s32> dim = font->getDimension(text.c_str());
        dim.Width += CurrentSkin->getSize(EGDS_TEXT_DISTANCE_X) * 2;
        dim.Height += CurrentSkin->getSize(EGDS_TEXT_DISTANCE_Y) * 2;

        core::rect<s32> box(LastHoveredMousePos.X, LastHoveredMousePos.Y - dim.Height - 1,
                            LastHoveredMousePos.X + dim.Width, LastHoveredMousePos.Y - 2);

        // Keep the box on the screen when it fits there at all.
        if (dim.Width <= AbsoluteRect.getWidth() && box.getHeight() <= AbsoluteRect.getHeight()) {
            if (box.LowerRightCorner.X > AbsoluteRect.LowerRightCorner.X)
                box -= core::position2d<s32>(box.LowerRightCorner.X - AbsoluteRect.LowerRightCorner.X, 0);
            if (box.LowerRightCorner.Y > AbsoluteRect.LowerRightCorner.Y)
                box -= core::position2d<s32>(0, box.LowerRightCorner.Y - AbsoluteRect.LowerRightCorner.Y);
            if (box.UpperLeftCorner.X < AbsoluteRect.UpperLeftCorner.X)
                box += core::position2d<s32>(AbsoluteRect.UpperLeftCorner.X - box.UpperLeftCorner.X, 0);
            if (box.UpperLeftCorner.Y < AbsoluteRect.UpperLeftCorner.Y)
                box += core::position2d<s32>(0, AbsoluteRect.UpperLeftCorner.Y - box.UpperLeftCorner.Y);
        }

        if (IGUIElement* tip = createToolTip(text.c_str(), box)) {
            tip->setSubElement(true);
            tip->grab();
            ToolTip.Element = tip;
        }
    }

    IGUIElement::OnPostRender(time);
}

IGUIElement* CGUIEnvironment::getNextElement(bool reverse, bool group)
{
    IGUIElement* startGroup = Focus ? Focus->getTabGroup() : nullptr;

    s32 startOrder = -1;
    if (group) {
        if (startGroup)
            startOrder = startGroup->getTabOrder();
    } else if (Focus && !Focus->isTabGroup()) {
        startOrder = Focus->getTabOrder();
        for (IGUIElement* e = Focus->getParent(); startOrder == -1 && e; e = e->getParent())
            startOrder = e->getTabOrder();
    }

    IGUIElement* start = (group || !startGroup) ? this : startGroup;

    IGUIElement* first = nullptr;
    IGUIElement* closest = nullptr;
    start->getNextElement(startOrder, reverse, group, first, closest);

    if (closest)
        return closest;
    if (first)
        return first;
    return group ? this : nullptr;
}

IGUISkin* CGUIEnvironment::getSkin() const
{
    return CurrentSkin;
}

void CGUIEnvironment::setSkin(IGUISkin* skin)
{
    if (CurrentSkin == skin)
        return;
    if (CurrentSkin)
        CurrentSkin->drop();
    CurrentSkin = skin;
    if (CurrentSkin)
        CurrentSkin->grab();
}

IGUISkin* CGUIEnvironment::createSkin(EGUI_SKIN_TYPE type)
{
    IGUISkin* skin = new (EMH_DEFAULT) CGUISkin(type, Driver);

    IGUIFont* builtIn = getBuiltInFont();
    skin->setFont(builtIn, EGDF_DEFAULT);

    IGUISpriteBank* bank = nullptr;
    if (builtIn && builtIn->getType() == EGFT_BITMAP)
        bank = static_cast<IGUIFontBitmap*>(builtIn)->getSpriteBank();
    skin->setSpriteBank(bank);

    return skin;
}

IGUIElement* CGUIEnvironment::getRootGUIElement()
{
    return this;
}

IGUIEnvironment* createGUIEnvironment(io::IFileSystem* fs, video::IVideoDriver* driver, IOSOperator* op)
{
    return new (EMH_DEFAULT) CGUIEnvironment(fs, driver, op);
}

} // namespace gui
} // namespace vdr
