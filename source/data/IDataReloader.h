#ifndef QBX_IDATA_RELOADER_H_INCLUDED
#define QBX_IDATA_RELOADER_H_INCLUDED

class IStreamBase;

//! An object fed from data files.
class IDataReloader
{
public:
    virtual ~IDataReloader() {}
    //! Reads the named file from the stream.
    virtual void reloadData(IStreamBase* stream, const char* name) = 0;
};

#endif
