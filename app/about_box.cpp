#include "app/about_box.h"

#include "res/resource.h"

// A map without entries leaves the map macros' class aliases unused.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-local-typedefs"
BEGIN_MESSAGE_MAP(CAboutBox, CDialog)
END_MESSAGE_MAP()
#pragma GCC diagnostic pop

CAboutBox::CAboutBox() : CDialog(IDD_ABOUT, NULL)
{
}

CAboutBox::~CAboutBox()
{
}

// No control is bound to data.
void CAboutBox::DoDataExchange(CDataExchange*)
{
}
