#ifndef VDR_COLLADA_I_OBJECT_H_INCLUDED
#define VDR_COLLADA_I_OBJECT_H_INCLUDED

#include "CColladaDatabase.h"

namespace vdr
{
namespace collada
{

//! The part every object built from a scene file carries: the identifier of
//! its record and a copy of the database handle it was built with. The copy
//! holds a reference on the file, so the file (and every record and text the
//! object points into) outlives the object.
class IObject
{
public:
    //! The identifier starts as the empty text; a class built from a record
    //! sets the record's identifier.
    explicit IObject(const CColladaDatabase& database) : Id(EmptyId), Database(database) {}

    //! Never null: the empty text for an object without record.
    const c8* getId() const { return Id; }
    //! A null id stands for the empty text.
    void setId(const c8* id) { Id = id ? id : EmptyId; }

    const CColladaDatabase& getDatabase() const { return Database; }

    //! The identifier of objects without record.
    static const c8 EmptyId[1];

protected:
    const c8* Id;
    CColladaDatabase Database;
};

} // namespace collada
} // namespace vdr

#endif
