#ifndef VDR_I_INDEX_BUFFER_H_INCLUDED
#define VDR_I_INDEX_BUFFER_H_INCLUDED

#include "EHardwareBufferFlags.h"
#include "EIndexTypes.h"
#include "IReferenceCounted.h"
#include "vdrTypes.h"

namespace vdr
{
namespace scene
{

//! A list of 16-bit or 32-bit indices whose width can be changed at run
//! time. Values are passed as u32; a 16-bit list keeps their low 16 bits.
class IIndexBuffer : public virtual IReferenceCounted
{
public:
    virtual void* getData() = 0;
    virtual video::E_INDEX_TYPE getType() const = 0;
    //! 1 selects 32 bits, any other value 16 bits; the indices are kept.
    virtual void setType(video::E_INDEX_TYPE indexType) = 0;
    virtual u32 stride() const = 0;
    virtual u32 size() const = 0;
    virtual void push_back(const u32& element) = 0;
    //! Index i; i below size.
    virtual u32 operator[](u32 index) const = 0;
    virtual u32 getLast() = 0;
    virtual void setValue(u32 index, u32 value) = 0;
    virtual void set_used(u32 usedNow) = 0;
    virtual void reallocate(u32 newSize) = 0;
    virtual u32 allocated_size() const = 0;
    virtual void* pointer() = 0;
    virtual E_HARDWARE_MAPPING getHardwareMappingHint() const = 0;
    virtual void setHardwareMappingHint(E_HARDWARE_MAPPING newMappingHint) = 0;
    virtual void setDirty() = 0;
    virtual u32 getChangedID() const = 0;

    virtual ~IIndexBuffer() {}
};

} // namespace scene
} // namespace vdr

#endif
