#include "IRootSceneNode.h"

#include <cstring>

#include "CColladaImage.h"
#include "CMaterial.h"

namespace vdr
{
namespace collada
{

namespace
{

//! The first entry of the list of that class whose identifier equals id.
template <class T>
T* findById(const core::list<IReferenceCounted*>& list, const c8* id)
{
    if (!id)
        return nullptr;
    for (IReferenceCounted* entry : list) {
        T* object = dynamic_cast<T*>(entry);
        if (object && std::strcmp(object->getId(), id) == 0)
            return object;
    }
    return nullptr;
}

//! The entry with the identifier, or the object made for it, which the
//! list then keeps with its construction reference; null when none is made.
template <class T, class Make>
T* findOrMake(core::list<IReferenceCounted*>& list, const c8* id, Make make)
{
    if (T* found = findById<T>(list, id))
        return found;
    T* made = make();
    if (made)
        list.push_back(made);
    return made;
}

} // namespace

IRootSceneNode::~IRootSceneNode()
{
    for (IReferenceCounted* material : Materials)
        material->drop();
    for (IReferenceCounted* image : Images)
        image->drop();
}

CMaterial* IRootSceneNode::findMaterial(const c8* id) const
{
    return findById<CMaterial>(Materials, id);
}

CMaterial* IRootSceneNode::getMaterial(const c8* id, const CColladaDatabase& database)
{
    return findOrMake<CMaterial>(Materials, id, [&] { return database.constructMaterial(id, this); });
}

CImage* IRootSceneNode::findImage(const c8* id) const
{
    return findById<CImage>(Images, id);
}

CImage* IRootSceneNode::getImage(const c8* id, const CColladaDatabase& database)
{
    return findOrMake<CImage>(Images, id, [&] { return database.constructImage(id, nullptr); });
}

} // namespace collada
} // namespace vdr
