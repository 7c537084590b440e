# Strings, GDI objects, resources and dialog templates.
list(APPEND NUVREL_PLATFORM_SOURCES
)
