# Windows, messages, message maps, dialogs, controls, menus, painting, application entry.
list(APPEND NUVREL_PLATFORM_SOURCES
)
