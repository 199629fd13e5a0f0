/*
 * Shows the video driver's frame statistics in a GUI text element. The constructor takes an id
 * from a shared counter and adds an empty text under it; UpdateDisplayedStats() looks the element
 * up by that id and rewrites its content. The element pointer is not kept, so the id is the only
 * link between the two steps. The GUI environment must exist before the instance is created, since
 * only the constructor adds the text.
 */
#include "RenderHelper.h"

#include <cwchar>

#include "app/Application.h"
#include "IGUIElement.h"
#include "IGUIEnvironment.h"
#include "IGUIStaticText.h"
#include "IVideoDriver.h"
#include "VideruroDevice.h"

RenderHelper* RenderHelper::s_pRenderHelper = nullptr;
int32_t RenderHelper::m_nextGUIID = 400;

namespace
{

vdr::VideruroDevice* device()
{
    return Application::GetInstance()->m_device;
}

vdr::gui::IGUIEnvironment* gui()
{
    vdr::VideruroDevice* d = device();
    return d ? d->getGUIEnvironment() : nullptr;
}

} // namespace

RenderHelper* RenderHelper::GetInst()
{
    if (!s_pRenderHelper)
        s_pRenderHelper = new RenderHelper();
    return s_pRenderHelper;
}

void RenderHelper::Release()
{
    delete s_pRenderHelper;
    s_pRenderHelper = nullptr;
}

// The first call returns 400 and leaves 401 for the next.
int32_t RenderHelper::GetNextGUIID()
{
    return m_nextGUIID++;
}

RenderHelper::RenderHelper() : m_id(GetNextGUIID())
{
    AddStaticText(m_id, vdr::core::rect<int32_t>(0, 300, 240, 310));
}

void RenderHelper::AddStaticText(int32_t id, const vdr::core::rect<int32_t>& rectangle)
{
    vdr::gui::IGUIEnvironment* env = gui();
    if (!env)
        return;
    vdr::gui::IGUIStaticText* text =
        env->addStaticText(L"", rectangle, false, false, env->getRootGUIElement(), id, true);
    text->setOverrideColor(vdr::video::SColor(0xFFFFFFFF));
    text->setTextAlignment(vdr::gui::EGUIA_UPPERLEFT, vdr::gui::EGUIA_UPPERLEFT);
}

void RenderHelper::UpdateDisplayedStats()
{
    vdr::VideruroDevice* d = device();
    vdr::gui::IGUIEnvironment* env = gui();
    vdr::video::IVideoDriver* driver = d ? d->getVideoDriver() : nullptr;
    if (!env || !driver)
        return;
    vdr::gui::IGUIElement* element = env->getRootGUIElement()->getElementFromId(m_id, false);
    // No element carries the id if the GUI was absent at construction.
    if (!element)
        return;
    wchar_t text[160];
    // The casts make the argument types match the %d and %u conversions.
    std::swprintf(text, sizeof text / sizeof text[0], L"FPS: %d, Tris: %u, DrawCallCount: %u, TextureBinding: %u",
                  static_cast<int>(driver->getFPS()), static_cast<unsigned>(driver->getPrimitiveCountDrawn(0)),
                  static_cast<unsigned>(driver->getDrawCallCount()),
                  static_cast<unsigned>(driver->getTextureBindingCount()));
    element->setText(text);
}
