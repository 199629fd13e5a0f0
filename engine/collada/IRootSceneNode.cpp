#include "IRootSceneNode.h"

namespace vdr
{
namespace collada
{

IRootSceneNode::~IRootSceneNode()
{
    for (IReferenceCounted* material : Materials)
        material->drop();
    for (IReferenceCounted* image : Images)
        image->drop();
}

} // namespace collada
} // namespace vdr
