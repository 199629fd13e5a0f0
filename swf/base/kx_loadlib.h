#ifndef KXSWF_KX_LOADLIB_H_INCLUDED
#define KXSWF_KX_LOADLIB_H_INCLUDED

namespace kxswf
{
//! Shared-library loader for script plug-ins. This build loads no library:
//! the handle stays null and every function lookup fails.
class kx_loadlib
{
public:
    //! Prints "can't load shared library 'lib<name>.so'".
    explicit kx_loadlib(const char* name);
    ~kx_loadlib();

    //! Always null.
    void* get_function(const char* function_name);

private:
    void* m_handle;
};
} // namespace kxswf

#endif
