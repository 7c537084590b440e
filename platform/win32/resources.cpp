// The resources linked into the executable, found with the system's resource functions.

#include "platform/resources.h"

#include <windows.h>

namespace {

HMODULE Program()
{
    return GetModuleHandleW(nullptr);
}

// A type or name given by number is an ordinal; one given by name is listed as 0.
unsigned OrdinalOf(LPCWSTR name)
{
    return IS_INTRESOURCE(name) ? unsigned(reinterpret_cast<std::uintptr_t>(name)) : 0;
}

BOOL CALLBACK AddLanguage(HMODULE, LPCWSTR type, LPCWSTR name, WORD language, LONG_PTR keys)
{
    reinterpret_cast<std::vector<ResourceKey>*>(keys)->push_back({OrdinalOf(type), OrdinalOf(name), language});
    return TRUE;
}

BOOL CALLBACK AddName(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR keys)
{
    EnumResourceLanguagesW(module, type, name, AddLanguage, keys);
    return TRUE;
}

BOOL CALLBACK AddType(HMODULE module, LPWSTR type, LONG_PTR keys)
{
    EnumResourceNamesW(module, type, AddName, keys);
    return TRUE;
}

} // namespace

ResourceData FindResourceData(unsigned type, unsigned id, WORD language)
{
    HRSRC found = FindResourceExW(Program(), MAKEINTRESOURCEW(type), MAKEINTRESOURCEW(id), language);
    if (!found)
        return {};
    HGLOBAL loaded = LoadResource(Program(), found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data)
        return {};
    return {static_cast<const BYTE*>(data), std::size_t(SizeofResource(Program(), found))};
}

// In the order the system lists them: by type, then by id, then by language.
std::vector<ResourceKey> ListResources()
{
    std::vector<ResourceKey> keys;
    EnumResourceTypesW(Program(), AddType, reinterpret_cast<LONG_PTR>(&keys));
    return keys;
}
