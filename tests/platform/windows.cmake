# The tests that apply to the Win32 back-end, run under Wine.
