/*
 * Turns message-map macros into static tables that pair a message, code and id with a function of
 * one uniform signature. Between BEGIN_MESSAGE_MAP and END_MESSAGE_MAP, each entry macro adds a
 * row whose function is a Thunks instance for the class and member. When called, that thunk
 * unpacks wParam and lParam into the member's typed arguments and converts its result to LRESULT.
 * The signature check is done at compile time and costs nothing when a message arrives.
 */
#pragma once
// Message-map declarations: a static table per class, chained to the base class's table, with
// typed handler thunks. Each entry macro binds the member of the classic name and signature
// and fails to compile when the member's signature differs.

#include "platform/cmd_target.h"
#include "platform/messages.h"

#include <type_traits>

#define afx_msg

class CDC;

namespace afx_detail {

// Whether `Member` is a member function of `Class` (or of a base of it) with signature `Sig`.
template <class Member, class Class, class Sig>
struct IsHandlerOf : std::false_type {};
// Naming an inherited member through the derived class still gives a pointer typed on the base, so
// Owner may differ from Class and is_base_of accepts it. The rest must match exactly: a const or
// static member falls to the false case.
template <class Owner, class Class, class R, class... Args>
struct IsHandlerOf<R (Owner::*)(Args...), Class, R(Args...)> : std::is_base_of<Owner, Class> {};

template <class Class, class Sig, auto Member>
constexpr bool CheckHandler()
{
    static_assert(IsHandlerOf<decltype(Member), Class, Sig>::value,
                  "message-map entry bound to a member of the wrong signature");
    return true;
}

CDC* DcFromHandle(WPARAM hdc);

// The target passed in must really be a T, because static_cast doesn't check it at run time.
template <class T>
struct Thunks {
    template <auto Fn>
    static LRESULT KeyMessage(CCmdTarget* t, WPARAM w, LPARAM l)
    {
        // lParam splits into repeat count and flags: 0x401E0001 calls the handler with count 1 and
        // flags 0x401E, where KF_REPEAT is set.
        CheckHandler<T, void(UINT, UINT, UINT), Fn>();
        (static_cast<T*>(t)->*Fn)(UINT(w), UINT(LOWORD(WPARAM(l))), UINT(HIWORD(WPARAM(l))));
        return 0;
    }
    template <auto Fn>
    static LRESULT SysCommand(CCmdTarget* t, WPARAM w, LPARAM l)
    {
        CheckHandler<T, void(UINT, LPARAM), Fn>();
        (static_cast<T*>(t)->*Fn)(UINT(w), l);
        return 0;
    }
    template <auto Fn>
    static LRESULT NoArgs(CCmdTarget* t, WPARAM, LPARAM)
    {
        // Both parameters are dropped, so a handler that needs them has to be bound with
        // ON_MESSAGE.
        CheckHandler<T, void(), Fn>();
        (static_cast<T*>(t)->*Fn)();
        return 0;
    }
    template <auto Fn>
    static LRESULT QueryDragIcon(CCmdTarget* t, WPARAM, LPARAM)
    {
        CheckHandler<T, HCURSOR(), Fn>();
        // The handle itself is the message's result, unlike the void handlers, which answer 0.
        return reinterpret_cast<LRESULT>((static_cast<T*>(t)->*Fn)());
    }
    // The reflected colour request: wParam the drawing context, lParam the control type.
    template <auto Fn>
    static LRESULT CtlColorReflect(CCmdTarget* t, WPARAM w, LPARAM l)
    {
        CheckHandler<T, HBRUSH(CDC*, UINT), Fn>();
        return reinterpret_cast<LRESULT>((static_cast<T*>(t)->*Fn)(DcFromHandle(w), UINT(l)));
    }
    template <auto Fn>
    static LRESULT Message(CCmdTarget* t, WPARAM w, LPARAM l)
    {
        CheckHandler<T, LRESULT(WPARAM, LPARAM), Fn>();
        return (static_cast<T*>(t)->*Fn)(w, l);
    }
};

} // namespace afx_detail

// Leaves the class in its protected section, so members declared after it need their own access
// label.
#define DECLARE_MESSAGE_MAP()                                                                   \
protected:                                                                                      \
    static const AFX_MSGMAP* GetThisMessageMap();                                               \
    const AFX_MSGMAP* GetMessageMap() const override;

// Opens a function body and an array that END_MESSAGE_MAP closes, so the two must be used as a
// pair. ThisClass may go unused when the map has no entries.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                  \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }           \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                             \
    {                                                                                           \
        using ThisClass [[maybe_unused]] = theClass;                                            \
        using TheBaseClass = baseClass;                                                         \
        static const AFX_MSGMAP_ENTRY entries[] = {

// The all-zero row marks the end of the table, as no length is stored. The base is linked by its
// function, not by its table's address, so no table depends on another being initialised first.
#define END_MESSAGE_MAP()                                                                       \
            {0, 0, 0, nullptr}};                                                                \
        static const AFX_MSGMAP map = {&TheBaseClass::GetThisMessageMap, &entries[0]};         \
        return &map;                                                                            \
    }

// Expands inside a member function of the class, so protected and private handlers can be named
// here.
#define AFX_THUNK(kind, member) &::afx_detail::Thunks<ThisClass>::template kind<&ThisClass::member>

// The entry macros end with their own comma, so rows are written one after another without
// separators.
#define ON_WM_KEYDOWN() {WM_KEYDOWN, 0, 0, AFX_THUNK(KeyMessage, OnKeyDown)},
#define ON_WM_CHAR() {WM_CHAR, 0, 0, AFX_THUNK(KeyMessage, OnChar)},
#define ON_WM_SYSCOMMAND() {WM_SYSCOMMAND, 0, 0, AFX_THUNK(SysCommand, OnSysCommand)},
#define ON_WM_PAINT() {WM_PAINT, 0, 0, AFX_THUNK(NoArgs, OnPaint)},
#define ON_WM_QUERYDRAGICON() {WM_QUERYDRAGICON, 0, 0, AFX_THUNK(QueryDragIcon, OnQueryDragIcon)},
// Reflected messages have numbers of their own: 0xBC00 + 0x0019 gives 0xBC19, which keeps them
// apart from the message as the parent gets it.
#define ON_WM_CTLCOLOR_REFLECT()                                                                \
    {WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0, AFX_THUNK(CtlColorReflect, CtlColor)},
#define ON_MESSAGE(message, memberFxn) {UINT(message), 0, 0, AFX_THUNK(Message, memberFxn)},
#define ON_CONTROL(code, id, memberFxn) {WM_COMMAND, UINT(code), UINT(id), AFX_THUNK(NoArgs, memberFxn)},
// A command is a WM_COMMAND row with code 0. BN_CLICKED is 0 too, so ON_COMMAND and ON_BN_CLICKED
// build equal rows for the same id and member.
#define ON_COMMAND(id, memberFxn) ON_CONTROL(0, id, memberFxn)
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
