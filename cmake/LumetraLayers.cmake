# SPDX-License-Identifier: GPL-3.0-or-later
# The folders of src/ and which other folders each may use. Nothing looks up or sideways:
# common is the base, session sits on it, editor on both, devicelink on the three; the
# capabilities (album, firmware, sound, print, special, timeline, exchange) use those four
# and never each other, nor does the session check, which measures by the device memory map;
# the run feature (runs of segments and the real-time view) plays sessions over the link;
# app and tool put everything together. CMake links by this table, and the include check
# (cmake/CheckIncludes.cmake) fails the tests on any "#include" it does not allow.
set(LUMETRA_FOLDERS common session editor history devicelink run album firmware sound print special timeline exchange check app tool)
set(LUMETRA_USES_common)
set(LUMETRA_USES_session common)
set(LUMETRA_USES_editor common session)
set(LUMETRA_USES_history common session editor)
set(LUMETRA_USES_devicelink common session editor)
set(LUMETRA_USES_run common session editor devicelink)
set(LUMETRA_USES_album common session editor devicelink)
set(LUMETRA_USES_firmware common session editor devicelink)
set(LUMETRA_USES_sound common session editor devicelink)
set(LUMETRA_USES_print common session editor devicelink)
set(LUMETRA_USES_special common session editor devicelink)
set(LUMETRA_USES_timeline common session editor devicelink)
set(LUMETRA_USES_exchange common session editor devicelink)
set(LUMETRA_USES_check common session editor devicelink)
set(LUMETRA_USES_app common session editor history devicelink run album firmware sound print special timeline exchange check)
set(LUMETRA_USES_tool common session editor devicelink run album firmware sound print special timeline exchange check)

# Inside a folder the layers look down too: core is plain C++ (no Qt), qt is Qt without
# widgets (files, text, the serial port, painting), ui holds the widgets, and sim (the
# simulated device) is plain C++ over core. The qt and ui layers of a folder may use its
# own sim layer: the simulated serial port and the device view sit on the device model.
set(LUMETRA_LAYER_USES_core core)
set(LUMETRA_LAYER_USES_sim core sim)
set(LUMETRA_LAYER_USES_qt core sim qt)
set(LUMETRA_LAYER_USES_ui core sim qt ui)
