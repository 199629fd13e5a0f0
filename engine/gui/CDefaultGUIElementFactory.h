#ifndef VDR_C_DEFAULT_GUI_ELEMENT_FACTORY_H_INCLUDED
#define VDR_C_DEFAULT_GUI_ELEMENT_FACTORY_H_INCLUDED

#include "IGUIElementFactory.h"

namespace vdr
{
namespace gui
{

class IGUIEnvironment;

//! Makes every named widget kind through the environment's creators, with
//! fixed defaults: the rectangle (0, 0, 100, 100) and the id -1.
class CDefaultGUIElementFactory : public IGUIElementFactory
{
public:
    //! The environment is borrowed: it holds the factory.
    explicit CDefaultGUIElementFactory(IGUIEnvironment* env);

    IGUIElement* addGUIElement(EGUI_ELEMENT_TYPE type, IGUIElement* parent = nullptr) override;
    IGUIElement* addGUIElement(const c8* typeName, IGUIElement* parent = nullptr) override;

    s32 getCreatableGUIElementTypeCount() const override;
    EGUI_ELEMENT_TYPE getCreateableGUIElementType(s32 idx) const override;
    const c8* getCreateableGUIElementTypeName(s32 idx) const override;
    const c8* getCreateableGUIElementTypeName(EGUI_ELEMENT_TYPE type) const override;

    //! The kind whose name equals the given one exactly (letter case
    //! included); EGUIET_ELEMENT when none does.
    EGUI_ELEMENT_TYPE getTypeFromName(const c8* name) const;

private:
    IGUIEnvironment* Environment;
};

} // namespace gui
} // namespace vdr

#endif
