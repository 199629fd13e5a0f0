/*
 * Supplies one scene description as constant text, in the language that the fixture writer turns
 * into a scene image. Its records point at each other in two ways: by position in a list, as with
 * effect 0 or image 0, and by a '#' followed by an id or uid, as with "#box" or "#hip". Reordering
 * a list or renaming an id therefore means changing the places that refer to it.
 */
#include "ColladaTestSupport.h"

namespace collada_test
{

// A sampler's input and output are positions in the sources list: "walk" reads its key times from
// source 0 and its values from source 1, where 2 keys of three numbers make 6. Other sizes have to
// agree too: the 9 stream values of "box" are three corners for indices 0 to 2, and the 20 vertex
// values of "boxQ" are 2 vertices of stride 10. "#other" matches no id in this text. The raw
// string ends at the first closing bracket followed by a quote, so the text can't contain that
// pair.
const char* const SmallScene = R"(# A small scene with one record of most kinds.
{
  version "0,0,0,257"
  sharedKey 1
  animations [
    { id "walk" channel { target "hip" type 1 }
      samplers [ { interpolation 1 input 0 output 1 inTangent -1 outTangent 2 } ]
      sources [ { count 2 values [0 1000] } { count 2 values [0 0 0 1 2 3] } { count 2 values [1 1 1 2 2 2] } ] }
    { id "fade" channel { target "fx" type 25 } samplers [ { input 0 output 1 } ]
      sources [ { count 1 values [0] } { count 1 values [0.5] } ] }
  ]
  events { keyCount 2 keyTimes [0 400] events [ { texts ["step"] } { texts ["land" "dust"] } ] }
  clips [ { name "run" start 0 end 500 } ]
  cameras [ { id "cam" xfov 60 aspectRatio 1.5 target "#hip" } ]
  lights [ { id "sun" kind 2 color [255 255 200 255] intensity 0.75 params [1 0 0 45 2] } ]
  images [ { id "grass" fileName "grass.png" }
           { id "flag" kind 1 list { animation { id "flagAnim" samplers [ { input 0 output 1 } ]
               sources [ { count 2 times [0 100] } { count 2 } { count 2 fileNames ["a.png" "b.png"] } ] } } } ]
  effects [ { id "fx" diffuse { kind 1 textures { refs [ { slot 0 } ] } } ambient { color [10 20 30 255] }
              transparency 1 textureSlots [0] images [1 0] } ]
  materials [ { id "mat" effect 0 image 0 secondImage -1 color [1 2 3 4] backFaceCulling 1 } ]
  geometries [ { id "box" mesh { boundingBox [0 0 0 1 1 1]
      buffers [ { positionStream 0 indexCount 3 indices [0 1 2] firstVertex 0 lastVertex 2 boundingBox [0 0 0 1 1 0] } ]
      streams [ { type 6 count 9 values [0 0 0 1 0 0 0 1 0] } ] } }
    { id "boxQ" mesh { layout 1 vertexCount 2
      buffers [ { positionStream 0 texCoord0Stream 1 indexCount 2 indices [0 1] lastVertex 1 } ]
      interleaved { stride 10 offsets [0 6] types [2 0] vertices [1 0 2 0 3 0 9 9 0 0 4 0 5 0 6 0 7 7 0 0]
                    dequantisation [ { table { scale [0.5 0.5 0.5] offset [1 2 3] } } { table null } ] } } } ]
  controllers [ { type 1 id "morph" morph { source "#box" targets [0] weightCount 1 weights [0.25] } }
                { type 0 id "skin" skin { source "#box" joints ["hip" "knee"] weights [1 0.5] weightCounts [1 2 1]
                    jointWeights [ { joint 0 weight 0 } { joint 1 weight 1 } ] } } ]
  emitters [ { id "smoke" } ]
  forces [ { id "g" kind 0 } ]
  visualScenes [ { id "vs" name "Scene" nodes [
      { uid "hip" name "Hip" position [1 2 3] rotation [0 0 0 1] scale [1 1 1]
        children [ { uid "knee" name "Knee" scopeId "knee" scale [1 1 1] rotation [0 0 0 1] visibility 0 } ]
        instances [ { type 3 instance { reference "#box" materials [ { index 0 } ] renderingLayer 2 } }
                    { type 2 instance { reference "#skin" } }
                    { type 9 instance { reference "#smoke" forces ["#hip"] } }
                    { type 1 instance { reference "#cam" } } ]
        userProperty { text "team=home" } } ] } ]
  scene [ { type 6 instance { reference "#vs" } } { type 7 instance { reference "#other" } } ]
}
)";

} // namespace collada_test
