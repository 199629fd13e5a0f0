#ifndef VDR_H_INCLUDED
#define VDR_H_INCLUDED

// Everything the engine offers, in one include.

#include "CProcessBufferHeap.h"
#include "EColorFormat.h"
#include "EDriverTypes.h"
#include "IAttributeExchangingObject.h"
#include "ICursorControl.h"
#include "IEventReceiver.h"
#include "IFileList.h"
#include "IFileSystem.h"
#include "IGUIEnvironment.h"
#include "IImagePresenter.h"
#include "ILogger.h"
#include "IOSOperator.h"
#include "IReadFile.h"
#include "IReferenceCounted.h"
#include "ISceneManager.h"
#include "ITimer.h"
#include "IVideoDriver.h"
#include "IWriteFile.h"
#include "SVideruroCreationParameters.h"
#include "VideruroDevice.h"
#include "fast_atof.h"
#include "heapsort.h"
#include "vdrAllocator.h"
#include "vdrAppPath.h"
#include "vdrArray.h"
#include "vdrDevice.h"
#include "vdrList.h"
#include "vdrMap.h"
#include "vdrMemory.h"
#include "vdrSortedArray.h"
#include "vdrString.h"
#include "vdrTypes.h"

#endif
