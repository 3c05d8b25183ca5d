// Window, input, sound and file services of the desktop. See Platform.h.
