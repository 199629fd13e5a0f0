#ifndef VDR_I_GUI_ELEMENT_FACTORY_H_INCLUDED
#define VDR_I_GUI_ELEMENT_FACTORY_H_INCLUDED

#include "EGUIElementTypes.h"
#include "IReferenceCounted.h"

namespace vdr
{
namespace gui
{

class IGUIElement;

//! Makes GUI elements by kind or kind name; the GUI environment asks its
//! registered factories in turn. Elements come back borrowed (the parent
//! holds them), or null for a kind the factory does not make.
class IGUIElementFactory : public virtual IReferenceCounted
{
public:
    virtual IGUIElement* addGUIElement(EGUI_ELEMENT_TYPE type, IGUIElement* parent = nullptr) = 0;
    virtual IGUIElement* addGUIElement(const c8* typeName, IGUIElement* parent = nullptr) = 0;

    virtual s32 getCreatableGUIElementTypeCount() const = 0;
    //! The kind at the index; EGUIET_ELEMENT when the index is out of range.
    virtual EGUI_ELEMENT_TYPE getCreateableGUIElementType(s32 idx) const = 0;
    //! The name of the kind at the index; null when out of range.
    virtual const c8* getCreateableGUIElementTypeName(s32 idx) const = 0;
    //! The name of the kind; null for one this factory does not make.
    virtual const c8* getCreateableGUIElementTypeName(EGUI_ELEMENT_TYPE type) const = 0;

    virtual ~IGUIElementFactory() {}
};

} // namespace gui
} // namespace vdr

#endif
