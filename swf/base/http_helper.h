#ifndef KXSWF_HTTP_HELPER_H_INCLUDED
#define KXSWF_HTTP_HELPER_H_INCLUDED

namespace kxswf
{
class kx_string;

//! The value of a hexadecimal digit of either case, or -1.
int hex_value(char c);
//! True for the 24 characters that URLs carry escaped.
bool is_special_character(int c);
//! Escapes the special characters and every byte of 0x80 and above as '%'
//! with two lowercase hexadecimal digits, in place.
void url_encode(kx_string* s);
//! Undoes url_encode and turns '+' into a space, in place; a '%' without two
//! hexadecimal digits stays, an escaped 0 is dropped.
void url_decode(kx_string* s);
} // namespace kxswf

#endif
