#ifndef KXSWF_AS_TEXTFORMAT_H_INCLUDED
#define KXSWF_AS_TEXTFORMAT_H_INCLUDED

#include "as_object.h"

namespace kxswf
{
//! A TextFormat: a plain record of formatting members, filled by position
//! when made; text fields read it.
class as_textformat : public as_object
{
public:
    explicit as_textformat(player* p) : as_object(p) {}

    bool is(int class_id) const override { return class_id == AS_TEXTFORMAT || as_object::is(class_id); }
};

//! The members the constructor's arguments fill, in order.
constexpr int TEXTFORMAT_PARAM_COUNT = 13;
extern const kx_string as_global_textformat_ctor_paramnames[TEXTFORMAT_PARAM_COUNT];
} // namespace kxswf

#endif
