/*
 * Hands a skin's texture coordinate stream to the controller when both exist.
 */
#include "QBXColladaFactory.h"

#include "PlayerTextureController.h"

void QBXColladaFactory::bindSkin(vdr::collada::SSkinTexCoords& skin)
{
    if (m_pController && skin.Stream)
        m_pController->Init(skin.VertexCount, *skin.Stream);
}
