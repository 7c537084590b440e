# The tests of the program that apply on Windows, run under Wine.
