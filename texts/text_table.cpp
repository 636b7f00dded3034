// The program's text table: one row per text id, {German, English}, indexed by id 0 .. 1216.
// Rows of ids the program does not use are null. Texts are UTF-8 and must stay exactly as worded
// (typos included); line breaks are
// CR LF as the program shows them; %s and %d are filled by the caller.

#include "texts/text_table.h"

namespace texts::detail {

const TextRow kTextRows[kTextCount] = {
    {"Left Channel", "Left Channel"},  // 0
    {"Right Channel", "Right Channel"},  // 1
    {"Input Channel (Mic): ", "Input Channel (Mic): "},  // 2
    {"No audio device selected. Please select a device in Settings -> Audio Device.", "No audio device selected. Please select a device in Settings -> Audio Device."},  // 3
    {", Input Channel (Mic): ", ", Input Channel (Mic): "},  // 4
    {", Input Channel (Ref): ", ", Input Channel (Ref): "},  // 5
    {"AUDIO I/O NOT RUNNING!", "AUDIO I/O NOT RUNNING!"},  // 6
    {"Advanced Mode", "Advanced Mode"},  // 7
    {"Default Mode", "Default Mode"},  // 8
    {"Resolution 32 Bits / Sample", "Resolution 32 Bits / Sample"},  // 9
    {"Resolution 16 Bits / Sample", "Resolution 16 Bits / Sample"},  // 10
    {"ASIO Mode selected.", "ASIO Mode selected."},  // 11
    {"You can not edit the audio settings during a measurement.", "You can not edit the audio settings during a measurement."},  // 12
    {"Access the current settings in the setup utility of the driver.", "Access the current settings in the setup utility of the driver."},  // 13
    {"Use the entry \"Show Setup Utility\" in the \"Settings -> Audio Device\" to open the utility.", "Use the entry \"Show Setup Utility\" in the \"Settings -> Audio Device\" to open the utility."},  // 14
    {"Avarage Access Time:    ", "Avarage Access Time:    "},  // 15
    {"Number of I/O Overlaps: ", "Number of I/O Overlaps: "},  // 16
    {"Number of I/O Resets:   ", "Number of I/O Resets:   "},  // 17
    {"Audio-Setup Information", "Audio-Setup Information"},  // 18
    {"Close", "Close"},  // 19
    {"Audio Device Setup", "Audio Device Setup"},  // 20
    {"Pink Noise", "Pink Noise"},  // 21
    {"Current Period", "Current Period"},  // 22
    {"Current Measurement", "Current Measurement"},  // 23
    {"Stopping Audio Device", "Stopping Audio Device"},  // 24
    {"Audio Device stopped", "Audio Device stopped"},  // 25
    {"The clock of the PC has been changed, ", "The clock of the PC has been changed, "},  // 26
    {"the software will terminate now.", "the software will terminate now."},  // 27
    {"No vaild Calibration Data found, ", "No vaild Calibration Data found, "},  // 28
    {"please perform a calibration before the measurement.", "please perform a calibration before the measurement."},  // 29
    {"Last calibration performed ", "Last calibration performed "},  // 30
    {" at ", " at "},  // 31
    {"Please repeat the calibration process.", "Please repeat the calibration process."},  // 32
    {"The file: ", "The file: "},  // 33
    {" still exists.", " still exists."},  // 34
    {"Do you want to replace it?", "Do you want to replace it?"},  // 35
    {"Existing File Name", "Existing File Name"},  // 36
    {"RVReport_", "RVReport_"},  // 37
    {"Save the report at", "Save the report at"},  // 38
    {"Auralon Report|*.rvm", "Auralon Report|*.rvm"},  // 39
    {": Start ", ": Start "},  // 40
    {"Measuring, started: ", "Measuring, started: "},  // 41
    {"Left: Measurement (M), Right: Reference (R)", "Left: Measurement (M), Right: Reference (R)"},  // 42
    {"Left: Reference (R), Right: Measurement (M)", "Left: Reference (R), Right: Measurement (M)"},  // 43
    {"Left input channel", "Left input channel"},  // 44
    {"Right input channel", "Right input channel"},  // 45
    {"Unable to access the selected ASIO device.", "Unable to access the selected ASIO device."},  // 46
    {"Reset to the windows default audio setting.", "Reset to the windows default audio setting."},  // 47
    {"No valid audio device found", "No valid audio device found"},  // 48
    {"Select the Audio Device", "Select the Audio Device"},  // 49
    {"Unable to access the ASIO device: ", "Unable to access the ASIO device: "},  // 50
    {"kann nicht geöffnet werden.", ""},  // 51
    {"Start of the ASIO Device", "Start of the ASIO Device"},  // 52
    {"Unable to start the ASIO Device", "Unable to start the ASIO Device"},  // 53
    {"Reset to the windows default audio setting.", "Reset to the windows default audio setting."},  // 54
    {"ASIO Device Start Failed", "ASIO Device Start Failed"},  // 55
    {"Unable to start the selected ASIO Device", "Unable to start the selected ASIO Device"},  // 56
    {"Please check your settings at: ", "Please check your settings at: "},  // 57
    {"Settings -> Audio Device.", "Settings -> Audio Device."},  // 58
    {"ASIO Device Trouble", "ASIO Device Trouble"},  // 59
    {"Current", "Current"},  // 60
    {"Next Period: ", "Next Period: "},  // 61
    {"Sure to stop the Measurement?", "Sure to stop the Measurement?"},  // 62
    {"Security Check", "Security Check"},  // 63
    {": End of Measurement", ": End of Measurement"},  // 64
    {"According to DIN 15905-5 you need to repeat the calibration process after finishing the measurement.", "According to DIN 15905-5 you need to repeat the calibration process after finishing the measurement."},  // 65
    {"Repeat Calibration after Measurement", "Repeat Calibration after Measurement"},  // 66
    {"Start Calibration Process Now?", "Start Calibration Process Now?"},  // 67
    {"Repeat Calibration after Measurement", "Repeat Calibration after Measurement"},  // 68
    {"The editor for the hints is still open.", "The editor for the hints is still open."},  // 69
    {"Would you like to save the changes?", "Would you like to save the changes?"},  // 70
    {"Hint Edit Window Still Open", "Hint Edit Window Still Open"},  // 71
    {"Restored", "Restored"},  // 72
    {"Measuring, Started: ", "Measuring, Started: "},  // 73
    {", Next Period: ", ", Next Period: "},  // 74
    {"Measuring, Started: ", "Measuring, Started: "},  // 75
    {"You're still measuring.", "You're still measuring."},  // 76
    {"You need to stop the measurement first.", "You need to stop the measurement first."},  // 77
    {"!STILL MEASURING!", "!STILL MEASURING!"},  // 78
    {"Sure to Exit?", "Sure to Exit?"},  // 79
    {"Auralon", "Auralon"},  // 80
    {"AUDIO DEVICE SETTINGS", "AUDIO DEVICE SETTINGS"},  // 81
    {"The current audio-device settings are not valid.\r\nSelect a valid input channel for the measurement before starting the measurement.\r\nTo edit the current Audio Device Settings use the AUDIO DEVICE entry in the SETTINGS menu.", "The current audio-device settings are not valid.\r\nSelect a valid input channel for the measurement before starting the measurement.\r\nTo edit the current Audio Device Settings use the AUDIO DEVICE entry in the SETTINGS menu."},  // 82
    {"SET CORRECTION DATA", "SET CORRECTION DATA"},  // 83
    {"You need to set the correction data befor you start the measurement.\r\nUse the tool CORRECTION DATA in the SETTINGS menu.", "You need to set the correction data befor you start the measurement.\r\nUse the tool CORRECTION DATA in the SETTINGS menu."},  // 84
    {"SPL CALIBRATION", "SPL CALIBRATION"},  // 85
    {"No valid calibration data found for the current audio device setting. Please calibrate the mic(s) first. \r\nUse CALIBRATE SPL in the SETTINGS menu.", "No valid calibration data found for the current audio device setting. Please calibrate the mic(s) first. \r\nUse CALIBRATE SPL in the SETTINGS menu."},  // 86
    {"Vaild correction data found.\r\n\r\nReset correction data?", "Vaild correction data found.\r\n\r\nReset correction data?"},  // 87
    {"Edit Correction Data", "Edit Correction Data"},  // 88
    {"dB(FS) at the input of the A/D converter", "dB(FS) at the input of the A/D converter"},  // 89
    {"Value displayed at the lower left", "Value displayed at the lower left"},  // 90
    {"Value displayed at the lower right", "Value displayed at the lower right"},  // 91
    {"CHANGE DISPLAY", "CHANGE DISPLAY"},  // 92
    {"Value displayed at the middle", "Value displayed at the middle"},  // 93
    {"Value displayed at the top", "Value displayed at the top"},  // 94
    {nullptr, nullptr},  // 95
    {nullptr, nullptr},  // 96
    {nullptr, nullptr},  // 97
    {nullptr, nullptr},  // 98
    {nullptr, nullptr},  // 99
    {" days.", " days."},  // 100
    {"Auralon 2026", "Auralon 2026"},  // 101
    {nullptr, nullptr},  // 102
    {"NEXT", "NEXT"},  // 103
    {"SPL Calibration Needed", "SPL Calibration Needed"},  // 104
    {"The current SPL Calibration is not valid.", "The current SPL Calibration is not valid."},  // 105
    {"Please calibrate your mic(s) now.", "Please calibrate your mic(s) now."},  // 106
    {"Invalid SPL Calibration Data.", "Invalid SPL Calibration Data."},  // 107
    {"Please set the Correction Data now", "Please set the Correction Data now"},  // 108
    {"No file assigned", "No file assigned"},  // 109
    {"File: ", "File: "},  // 110
    {"not find", "not find"},  // 111
    {"Report Print Out", "Report Print Out"},  // 112
    {"Night", "Night"},  // 113
    {"Day", "Day"},  // 114
    {"Correction Data Peak: ", "Correction Data Peak: "},  // 115
    {"Correction Data LEQ: ", "Correction Data LEQ: "},  // 116
    {" max: ", " max: "},  // 117
    {"at: ", "at: "},  // 118
    {" , ", " , "},  // 119
    {"No Display Selected", "No Display Selected"},  // 120
    {"(Fixed)", "(Fixed)"},  // 121
    {"(Moving)", "(Moving)"},  // 122
    {", Current: ", ", Current: "},  // 123
    {" Seconds)", " Seconds)"},  // 124
    {"Expectation Value (LEQ)", "Expectation Value (LEQ)"},  // 125
    {"Expectation Value (", "Expectation Value ("},  // 126
    {"Max %s of the measurement", "Max %s of the measurement"},  // 127
    {"Max ", "Max "},  // 128
    {"Calibration after Measurement", "Calibration after Measurement"},  // 129
    {"To Give (LEQ)", "To Give (LEQ)"},  // 130
    {"To Give (", "To Give ("},  // 131
    {"To Give (Expectation (LEQ))", "To Give (Expectation (LEQ))"},  // 132
    {"To Give (Expectation Value ", "To Give (Expectation Value "},  // 133
    {"LEQ 120min", "LEQ 120min"},  // 134
    {"RMS %s Fast", "RMS %s Fast"},  // 135
    {"RMS %s Slow", "RMS %s Slow"},  // 136
    {"RMS %s Slow", "RMS %s Slow"},  // 137
    {"Δ RMS %s (SLOW)", "Δ RMS %s (SLOW)"},  // 138
    {"No Display Assigned\r\n\r\nUse SETTINGS -> OPTIONS to assign a value to this area.\r\n\r\n", "No Display Assigned\r\n\r\nUse SETTINGS -> OPTIONS to assign a value to this area.\r\n\r\n"},  // 139
    {"The LEQ (Equivalent Continuous Sound Level), calculated for fixed periodes, starting at the minute(s) 0 (and 30) of each hour.\r\nThe percentage shows how much time of the current period has passed.\r\n\r\nThis value will display only during a measurement.", "The LEQ (Equivalent Continuous Sound Level), calculated for fixed periodes, starting at the minute(s) 0 (and 30) of each hour.\r\nThe percentage shows how much time of the current period has passed.\r\n\r\nThis value will display only during a measurement."},  // 140
    {"The LEQ (Equivalent Continuous Sound Level) calculated over the last ", "The LEQ (Equivalent Continuous Sound Level) calculated over the last "},  // 141
    {" Minutes.\r\nIf the time elapsed is shorter than the selected period, then the percentage shows how much time of the period has passed.\r\n\r\nThis value will display only during a measurement.", " Minutes.\r\nIf the time elapsed is shorter than the selected period, then the percentage shows how much time of the period has passed.\r\n\r\nThis value will display only during a measurement."},  // 142
    {"Short time LEQ calculated over the last %s seconds", "Short time LEQ calculated over the last %s seconds"},  // 143
    {"Use DMX via ArtNet", "Use DMX via ArtNet"},  // 144
    {"The brackets contain the averaging time used.\r\n\r\nThis value will display all the time.", "The brackets contain the averaging time used.\r\n\r\nThis value will display all the time."},  // 145
    {"Expectation Value (LEQ)\r\n\r\nThis would be the value of the LEQ at the end of the current period if you'd keep the same level as for the time passed in this period.\r\n\r\nThis value will display only during a measurement.", "Expectation Value (LEQ)\r\n\r\nThis would be the value of the LEQ at the end of the current period if you'd keep the same level as for the time passed in this period.\r\n\r\nThis value will display only during a measurement."},  // 146
    {"Expectation Value (", "Expectation Value ("},  // 147
    {"This would be the LEQ at the end of the current period, if you'd keep the same level as during the last ", "This would be the LEQ at the end of the current period, if you'd keep the same level as during the last "},  // 148
    {" seconds.\r\n\r\nThis value will display only during a measurement.", " seconds.\r\n\r\nThis value will display only during a measurement."},  // 149
    {"Max LEQ of the current measurement\r\n\r\nThe highest value of the LEQ (Equivalent Continuous Sound Level) reported in the current measurement.\r\n\r\nThis value will display only during a measurement.", "Max LEQ of the current measurement\r\n\r\nThe highest value of the LEQ (Equivalent Continuous Sound Level) reported in the current measurement.\r\n\r\nThis value will display only during a measurement."},  // 150
    {"The highest value of the Short LEQ since the start of the measurement.\r\n\r\nThis value will display all the time.", "The highest value of the Short LEQ since the start of the measurement.\r\n\r\nThis value will display all the time."},  // 151
    {"To Give (LEQ)\r\n\r\nDifference between the limit and the current value of the LEQ (Equivalent Continuous Sound Level).\r\nA negative value indicates the exceeding of the maximum value allowed.\r\n\r\nThis value will display only during a measurement.", "To Give (LEQ)\r\n\r\nDifference between the limit and the current value of the LEQ (Equivalent Continuous Sound Level).\r\nA negative value indicates the exceeding of the maximum value allowed.\r\n\r\nThis value will display only during a measurement."},  // 152
    {"Difference between the limit of the LEQ (Equivalent Continuous Sound Level) and the current value of the Short LEQ.\r\nA negative value indicates the exceeding of the maximum value allowed.\r\n\r\nThis value will display all the time.", "Difference between the limit of the LEQ (Equivalent Continuous Sound Level) and the current value of the Short LEQ.\r\nA negative value indicates the exceeding of the maximum value allowed.\r\n\r\nThis value will display all the time."},  // 153
    {"To Give (Expectation LEQ)\r\n\r\nDifference between the limit of the LEQ (Equivalent Continuous Sound Level) and of the value expected at the end of the period based on the current LEQ value.\r\nA negative value indicates the exceeding of the maximum value allowed.\r\n\r\nThis value will display only during a measurement.", "To Give (Expectation LEQ)\r\n\r\nDifference between the limit of the LEQ (Equivalent Continuous Sound Level) and of the value expected at the end of the period based on the current LEQ value.\r\nA negative value indicates the exceeding of the maximum value allowed.\r\n\r\nThis value will display only during a measurement."},  // 154
    {"Difference between the limit of the LEQ (Equivalent Continuous Sound Level) and of the value expected at the end of the period calculated based on the current value of the Short LEQ.\r\nA negative value indicates the exceeding of the maximum value allowed.\r\n\r\nThis value will display only during a measurement.", "Difference between the limit of the LEQ (Equivalent Continuous Sound Level) and of the value expected at the end of the period calculated based on the current value of the Short LEQ.\r\nA negative value indicates the exceeding of the maximum value allowed.\r\n\r\nThis value will display only during a measurement."},  // 155
    {"LEQ (Equivalent Continuous Sound Level) 120 minutes\r\n\r\nThe LEQ (Equivalent Continuous Sound Level) is based on a period of 120 minutes. The value will not reset.\r\n\r\nThis value will display only during a measurement.", "LEQ (Equivalent Continuous Sound Level) 120 minutes\r\n\r\nThe LEQ (Equivalent Continuous Sound Level) is based on a period of 120 minutes. The value will not reset.\r\n\r\nThis value will display only during a measurement."},  // 156
    {"RMS averaged SPL\r\n\r\nAveraging time: 125 miliseconds\r\n\r\nWeighting: %s\r\nWithout correction value", "RMS averaged SPL\r\n\r\nAveraging time: 125 miliseconds\r\n\r\nWeighting: %s\r\nWithout correction value"},  // 157
    {"RMS averaged SPL\r\n\r\nAveraging time: one second\r\n\r\nWeighting: %s\r\nWithout correctionth value", "RMS averaged SPL\r\n\r\nAveraging time: one second\r\n\r\nWeighting: %s\r\nWithout correctionth value"},  // 158
    {"Highest value of the RMS averaged SPL\r\n\r\nThis value shows the highest value of the RMS averaged SPL \r\nusing the slow averaging time of one second.\r\n\r\nUse the space bar to reset this value to the current RMS averaged SPL.", "Highest value of the RMS averaged SPL\r\n\r\nThis value shows the highest value of the RMS averaged SPL \r\nusing the slow averaging time of one second.\r\n\r\nUse the space bar to reset this value to the current RMS averaged SPL."},  // 159
    {"RMS %s Slow related to it's maximum value\r\n\r\nThis value shows the difference betweencurrent RMS %s Slow and it's highest value.\r\nClick to reset", "RMS %s Slow related to it's maximum value\r\n\r\nThis value shows the difference betweencurrent RMS %s Slow and it's highest value.\r\nClick to reset"},  // 160
    {"Selected Configuration", "Selected Configuration"},  // 161
    {"This is the only possibiltiy to perform the calibration after the measurement\r\nAre you sure not to perform the calibration?", "This is the only possibiltiy to perform the calibration after the measurement\r\nAre you sure not to perform the calibration?"},  // 162
    {"Limit: ", "Limit: "},  // 163
    {"Threshold of warning: ", "Threshold of warning: "},  // 164
    {"Last calibraton: ", "Last calibraton: "},  // 165
    {"using: ", "using: "},  // 166
    {" (ASIO)", " (ASIO)"},  // 167
    {", left input channel", ", left input channel"},  // 168
    {", right input channel", ", right input channel"},  // 169
    {"No valid SPL Calibration found.", "No valid SPL Calibration found."},  // 170
    {"Reference Mic Calibrated: ", "Reference Mic Calibrated: "},  // 171
    {"(Copied from file: ", "(Copied from file: "},  // 172
    {"Correction Data ", "Correction Data "},  // 173
    {"No vaild Correction Data found.", "No vaild Correction Data found."},  // 174
    {"Current Settings", "Current Settings"},  // 175
    {"The input can handle a max SPL of ", "The input can handle a max SPL of "},  // 176
    {"Therefore the software is not able to monitor the LEQ and the PEAK correctly!", "Therefore the software is not able to monitor the LEQ and the PEAK correctly!"},  // 177
    {"Therefore the software is not able to monitor the PEAK correctly!!", "Therefore the software is not able to monitor the PEAK correctly!!"},  // 178
    {"The software will monitor the duration of clipping \r\n and will show it in the report.", "The software will monitor the duration of clipping \r\n and will show it in the report."},  // 179
    {"To solve the problem reduce the input gain of the mic input AND calibrate the software again afterwards.", "To solve the problem reduce the input gain of the mic input AND calibrate the software again afterwards."},  // 180
    {"You can also ensure that the SPL will not exceed the cliping threshold. In this case you should describe your precausions in the lines below, to show it in the report.", "You can also ensure that the SPL will not exceed the cliping threshold. In this case you should describe your precausions in the lines below, to show it in the report."},  // 181
    {"Server running: ", "Server running: "},  // 182
    {": Forced Close", ": Forced Close"},  // 183
    {"Server stopped", "Server stopped"},  // 184
    {nullptr, nullptr},  // 185
    {"Use two mics for the determination of the Correction Data?\r\n\r\nIn this case you'll need to calibrate the mics and to\r\nget the Correction Data again.", "Use two mics for the determination of the Correction Data?\r\n\r\nIn this case you'll need to calibrate the mics and to\r\nget the Correction Data again."},  // 186
    {"Change the amount of mics used", "Change the amount of mics used"},  // 187
    {"Use only one mic for the determination of the Correction Data?\r\n\r\nIn this case you need to get the Correction Data again.", "Use only one mic for the determination of the Correction Data?\r\n\r\nIn this case you need to get the Correction Data again."},  // 188
    {"No input selected for the reference mic and no valid calibration found and no vaild correction data found.", "No input selected for the reference mic and no valid calibration found and no vaild correction data found."},  // 189
    {"Calibrate Both Mics", "Calibrate Both Mics"},  // 190
    {"Calibrate the mic used for measurement", "Calibrate the mic used for measurement"},  // 191
    {"You need to calibrate the mic(s) again", "You need to calibrate the mic(s) again"},  // 192
    {"Found valid calibration data: ", "Found valid calibration data: "},  // 193
    {"Valid calibration data for the measurement mic: ", "Valid calibration data for the measurement mic: "},  // 194
    {"No valid correction data found", "No valid correction data found"},  // 195
    {"Please calibrate both mics first", "Please calibrate both mics first"},  // 196
    {"Please calibrate the measurement mic first", "Please calibrate the measurement mic first"},  // 197
    {"Valid correction data found: ", "Valid correction data found: "},  // 198
    {"The audio device selected", "The audio device selected"},  // 199
    {"does not respond.", "does not respond."},  // 200
    {"The measurment has been stopped.", "The measurment has been stopped."},  // 201
    {"To change the audio device settings\r\nselect YES, \r\nto exit the software select NO.", "To change the audio device settings\r\nselect YES, \r\nto exit the software select NO."},  // 202
    {"Auralon Report|*.RVM", "Auralon Report|*.RVM"},  // 203
    {"Select report", "Select report"},  // 204
    {"The file ", "The file "},  // 205
    {"does not contain vaild setttings.", "does not contain vaild setttings."},  // 206
    {"Auralon", "Auralon"},  // 207
    {"Exit", "Exit"},  // 208
    {"Settings", "Settings"},  // 209
    {"Configuration", "Configuration"},  // 210
    {"Audio Device Setup", "Audio Device Setup"},  // 211
    {"Calibrate SPL", "Calibrate SPL"},  // 212
    {"Find Location with Highest SPL (Measurement-Mic)", "Find Location with Highest SPL (Measurement-Mic)"},  // 213
    {"Get Correction Data", "Get Correction Data"},  // 214
    {"Select Limits", "Select Limits"},  // 215
    {"While not measuring", "While not measuring"},  // 216
    {"Options", "Options"},  // 217
    {"Show Custom Settings", "Show Custom Settings"},  // 218
    {"Show settings according to DIN 15905-5", "Show settings according to DIN 15905-5"},  // 219
    {"Show the settings most recently used", "Show the settings most recently used"},  // 220
    {"Data and Hints", "Data and Hints"},  // 221
    {"Enter / Edit Description", "Enter / Edit Description"},  // 222
    {"Edit Hints", "Edit Hints"},  // 223
    {"Measure", "Measure"},  // 224
    {"Start Measurement", "Start Measurement"},  // 225
    {"Insufficent Headroom", "Insufficent Headroom"},  // 226
    {"End Measurement", "End Measurement"},  // 227
    {"Report", "Report"},  // 228
    {"Show Report", "Show Report"},  // 229
    {"Print Report from File", "Print Report from File"},  // 230
    {"Print Report of the last measurement", "Print Report of the last measurement"},  // 231
    {"Restore the report of a crashed Measurement", "Restore the report of a crashed Measurement"},  // 232
    {"Info", "Info"},  // 233
    {"Current Settings", "Current Settings"},  // 234
    {"Audio Input", "Audio Input"},  // 235
    {"Reset VU Peak-Hold", "Reset VU Peak-Hold"},  // 236
    {"The headroom is not sufficent to monitor the limit of\r\n%s. No measurement possible\r\n\r\nPlease modify the limit or repeat calibration", "The headroom is not sufficent to monitor the limit of\r\n%s. No measurement possible\r\n\r\nPlease modify the limit or repeat calibration"},  // 237
    {nullptr, nullptr},  // 238
    {nullptr, nullptr},  // 239
    {"Display start of measurement", "Display start of measurement"},  // 240
    {"Display earlier values", "Display earlier values"},  // 241
    {"Display earlier values (Quick)", "Display earlier values (Quick)"},  // 242
    {"Display later values (Quick)", "Display later values (Quick)"},  // 243
    {"Display later values", "Display later values"},  // 244
    {"Display current values", "Display current values"},  // 245
    {"Always display current values", "Always display current values"},  // 246
    {"Display current period only (only for fixed period)", "Display current period only (only for fixed period)"},  // 247
    {"Click on the display to get more info about the value shown", "Click on the display to get more info about the value shown"},  // 248
    {"Vertical display range", "Vertical display range"},  // 249
    {"Max SPL for display", "Max SPL for display"},  // 250
    {"Color", "Color"},  // 251
    {"Line width", "Line width"},  // 252
    {"Traces to show", "Traces to show"},  // 253
    {"Trace of peak value", "Trace of peak value"},  // 254
    {"Trace of LEQ", "Trace of LEQ"},  // 255
    {"Trace of short LEQ", "Trace of short LEQ"},  // 256
    {"Labels", "Labels"},  // 257
    {"Thin", "Thin"},  // 258
    {"Normal", "Normal"},  // 259
    {"Thick", "Thick"},  // 260
    {"Language / Sprache", "Language / Sprache"},  // 261
    {"German", "German"},  // 262
    {"English", "English"},  // 263
    {"Input Mic: ", "Input Mic: "},  // 264
    {"Input Ref: ", "Input Ref: "},  // 265
    {"Valid Correction Data Found.\r\n\r\nClear Correction Values and Data?", "Valid Correction Data Found.\r\n\r\nClear Correction Values and Data?"},  // 266
    {"Audio Input Channel currently used. Use SETTINGS -> AUDIO DEVICE to change.", "Audio Input Channel currently used. Use SETTINGS -> AUDIO DEVICE to change."},  // 267
    {"Cancel Measurement", "Cancel Measurement"},  // 268
    {"Perform Calibration", "Perform Calibration"},  // 269
    {"Start Measurement", "Start Measurement"},  // 270
    {"Calibration Out of Date", "Calibration Out of Date"},  // 271
    {"1 Minute, Fixed", "1 Minute, Fixed"},  // 272
    {"5 Minutes,Fixed", "5 Minutes,Fixed"},  // 273
    {"10 Minutes, Fixed", "10 Minutes, Fixed"},  // 274
    {"15 Minutes, Fixed", "15 Minutes, Fixed"},  // 275
    {"30 Minutes, Fixed", "30 Minutes, Fixed"},  // 276
    {"60 Minutes, Fixed", "60 Minutes, Fixed"},  // 277
    {"120 Minutes, Fixed", "120 Minutes, Fixed"},  // 278
    {"1 Minute, Moving", "1 Minute, Moving"},  // 279
    {"5 Minutes, Moving", "5 Minutes, Moving"},  // 280
    {"10 Minutes, Moving", "10 Minutes, Moving"},  // 281
    {"15 Minutes, Moving", "15 Minutes, Moving"},  // 282
    {"30 Minutes, Moving", "30 Minutes, Moving"},  // 283
    {"60 Minutes, Moving", "60 Minutes, Moving"},  // 284
    {"120 Minutes, Moving", "120 Minutes, Moving"},  // 285
    {"File not found:", "File not found:"},  // 286
    {"Load from file", "Load from file"},  // 287
    {"Export to csv or text", "Export to csv or text"},  // 288
    {"Print report", "Print report"},  // 289
    {"Close this window", "Close this window"},  // 290
    {"Display", "Display"},  // 291
    {"Report", "Report"},  // 292
    {"Single values", "Single values"},  // 293
    {"Graphic", "Graphic"},  // 294
    {"Options", "Options"},  // 295
    {"Traces", "Traces"},  // 296
    {"Values", "Values"},  // 297
    {"FULL", "FULL"},  // 298
    {"Solid Range Marker", "Solid Range Marker"},  // 299
    {"Locate the location with the highest SPL (Ref-Mic)", "Locate the location with the highest SPL (Ref-Mic)"},  // 300
    {"Highest Peak Value of the current Measurement", "Highest Peak Value of the current Measurement"},  // 301
    {"Date:", "Date:"},  // 302
    {"Time:", "Time:"},  // 303
    {"Highest Peak Value of the current Period", "Highest Peak Value of the current Period"},  // 304
    {"Show Current Time", "Show Current Time"},  // 305
    {"Show Duration of Measurement", "Show Duration of Measurement"},  // 306
    {"Show Count Down", "Show Count Down"},  // 307
    {"Duration of the Measurement", "Duration of the Measurement"},  // 308
    {"Continous", "Continous"},  // 309
    {"One Intervall", "One Intervall"},  // 310
    {"10 Minutes", "10 Minutes"},  // 311
    {"30 Minutes", "30 Minutes"},  // 312
    {"One hour", "One hour"},  // 313
    {nullptr, nullptr},  // 314
    {nullptr, nullptr},  // 315
    {"Measure", "Measure"},  // 316
    {"Max SPL below Limit!", "Max SPL below Limit!"},  // 317
    {"Start of next hour", "Start of next hour"},  // 318
    {"Start of this hour", "Start of this hour"},  // 319
    {"One hour later", "One hour later"},  // 320
    {"One hour earlier", "One hour earlier"},  // 321
    {"Next marked entry", "Next marked entry"},  // 322
    {"Previous marked entry", "Previous marked entry"},  // 323
    {"Input", "Input"},  // 324
    {"Input Assignment", "Input Assignment"},  // 325
    {"Output (pink noise for setup)", "Output (pink noise for setup)"},  // 326
    {"Use extended wave format", "Use extended wave format"},  // 327
    {"Use high resolution sampling (32Bit)", "Use high resolution sampling (32Bit)"},  // 328
    {"Windows Wave Driver Settings", "Windows Wave Driver Settings"},  // 329
    {"Audio Device Setup", "Audio Device Setup"},  // 330
    {"Windows Audio", "Windows Audio"},  // 331
    {"ASIO", "ASIO"},  // 332
    {"Audio Mode", "Audio Mode"},  // 333
    {"ASIO Audio Setup", "ASIO Audio Setup"},  // 334
    {"Device", "Device"},  // 335
    {"Main Mic Input (Measurement during Event)", "Main Mic Input (Measurement during Event)"},  // 336
    {"Second Mic Input (Measurement of Correction)", "Second Mic Input (Measurement of Correction)"},  // 337
    {"Open Driver Control Panel", "Open Driver Control Panel"},  // 338
    {"Caution: All ASIO devices will be listed.", "Caution: All ASIO devices will be listed."},  // 339
    {"To avoid problems, please choose only a device,", "To avoid problems, please choose only a device,"},  // 340
    {"which is currently connected and working.", "which is currently connected and working."},  // 341
    {"Input Measurement Mic", "Input Measurement Mic"},  // 342
    {nullptr, nullptr},  // 343
    {nullptr, nullptr},  // 344
    {"Communication", "Communication"},  // 345
    {"Activate TCP/IP Server", "Activate TCP/IP Server"},  // 346
    {"Activate IP Addresses", "Activate IP Addresses"},  // 347
    {nullptr, nullptr},  // 348
    {nullptr, nullptr},  // 349
    {nullptr, nullptr},  // 350
    {"Warning Peak (dB)", "Warning Peak (dB)"},  // 351
    {"Maximum Peak (dB)", "Maximum Peak (dB)"},  // 352
    {"Warning LEQ (dB)", "Warning LEQ (dB)"},  // 353
    {"Maximum LEQ (dB)", "Maximum LEQ (dB)"},  // 354
    {"Number of decimal places to display", "Number of decimal places to display"},  // 355
    {"Select Measurement Parameters and Limits", "Select Measurement Parameters and Limits"},  // 356
    {"No decimal places", "No decimal places"},  // 357
    {"One decimal place", "One decimal place"},  // 358
    {"Two decimal places", "Two decimal places"},  // 359
    {"Web - Server Information", "Web - Server Information"},  // 360
    {"My IP - Address:", "My IP - Address:"},  // 361
    {"My IP - Addresses:", "My IP - Addresses:"},  // 362
    {"WEB - SERVER DISABLED\r\n\r\nUse Settings -> Options -> Communication\r\nto enable the web - server.", "WEB - SERVER DISABLED\r\n\r\nUse Settings -> Options -> Communication\r\nto enable the web - server."},  // 363
    {"Clients currently connected: ", "Clients currently connected: "},  // 364
    {nullptr, nullptr},  // 365
    {"Options", "Options"},  // 366
    {"Logging", "Logging"},  // 367
    {"Let Auralon create the filename", "Let Auralon create the filename"},  // 368
    {"Select Directory", "Select Directory"},  // 369
    {"Use fixed filename", "Use fixed filename"},  // 370
    {"Set filename to use", "Set filename to use"},  // 371
    {"Start measurement using custom settings on startup", "Start measurement using custom settings on startup"},  // 372
    {"Logging interval used for graphic and values", "Logging interval used for graphic and values"},  // 373
    {"1 Second", "1 Second"},  // 374
    {"2 Seconds", "2 Seconds"},  // 375
    {"5 Seconds", "5 Seconds"},  // 376
    {"10 Seconds", "10 Seconds"},  // 377
    {"20 Seconds", "20 Seconds"},  // 378
    {"30 Seconds", "30 Seconds"},  // 379
    {"1 Minute", "1 Minute"},  // 380
    {"2 Minutes", "2 Minutes"},  // 381
    {"5 Minutes", "5 Minutes"},  // 382
    {"Folder", "Folder"},  // 383
    {"File", "File"},  // 384
    {"Check Calibration Timestamp", "Check Calibration Timestamp"},  // 385
    {"Check Headroom", "Check Headroom"},  // 386
    {"Calibration after Measurement", "Calibration after Measurement"},  // 387
    {"Checks", "Checks"},  // 388
    {"Setup Peak - Measurement", "Setup Peak - Measurement"},  // 389
    {"Weighting Filter", "Weighting Filter"},  // 390
    {"Weighting dB(A)", "Weighting dB(A)"},  // 391
    {"Weighting dB(C)", "Weighting dB(C)"},  // 392
    {"No Weighting (Z)", "No Weighting (Z)"},  // 393
    {"Averaging", "Averaging"},  // 394
    {"Peak   (42us/1.5s)", "Peak   (42us/1.5s)"},  // 395
    {"Impulse (35ms/1.5s)", "Impulse (35ms/1.5s)"},  // 396
    {"Fast   (125ms)", "Fast   (125ms)"},  // 397
    {"Slow   (1 s)", "Slow   (1 s)"},  // 398
    {"Setup Leq Measurement", "Setup Leq Measurement"},  // 399
    {"Averaging short term Leq", "Averaging short term Leq"},  // 400
    {"Averaging and Mode Leq", "Averaging and Mode Leq"},  // 401
    {"Limits", "Limits"},  // 402
    {"Cancel", "Cancel"},  // 403
    {"Preset", "Preset"},  // 404
    {"Save Preset to File", "Save Preset to File"},  // 405
    {"Load Preset from File", "Load Preset from File"},  // 406
    {"Close Window without Saving", "Close Window without Saving"},  // 407
    {"Save Changes and Close Window", "Save Changes and Close Window"},  // 408
    {"No Display", "No Display"},  // 409
    {"Leq Short Term", "Leq Short Term"},  // 410
    {"Leq dB", "Leq dB"},  // 411
    {"Leq percentage", "Leq percentage"},  // 412
    {"Preview based on Leq", "Preview based on Leq"},  // 413
    {"Preview based on both Leq values", "Preview based on both Leq values"},  // 414
    {"Maximum Leq Short Term", "Maximum Leq Short Term"},  // 415
    {"Maximum Leq", "Maximum Leq"},  // 416
    {"Leq Difference to Limit", "Leq Difference to Limit"},  // 417
    {"Leq Short Time Difference to Limit", "Leq Short Time Difference to Limit"},  // 418
    {"Preview Difference based on Leq", "Preview Difference based on Leq"},  // 419
    {"Preview Difference based on both Leq values", "Preview Difference based on both Leq values"},  // 420
    {"Leq 120 Minutes accumulated", "Leq 120 Minutes accumulated"},  // 421
    {"RMS %s Fast (Average 125 ms)", "RMS %s Fast (Average 125 ms)"},  // 422
    {"RMS %s Slow (Average 1 Second)", "RMS %s Slow (Average 1 Second)"},  // 423
    {"User Management not available", "User Management not available"},  // 424
    {"Start", "Start"},  // 425
    {"End", "End"},  // 426
    {"Apply", "Apply"},  // 427
    {"Display", "Display"},  // 428
    {"Draw Frames", "Draw Frames"},  // 429
    {"Calibration", "Calibration"},  // 430
    {"***", "***"},  // 431
    {"Check for existing Correction - Data", "Check for existing Correction - Data"},  // 432
    {"Check on Start - Up", "Check on Start - Up"},  // 433
    {"Check when entering Setup", "Check when entering Setup"},  // 434
    {"File Handling", "File Handling"},  // 435
    {"Confirm Overwrite of Existing File", "Confirm Overwrite of Existing File"},  // 436
    {"Colors used for Print - Out", "Colors used for Print - Out"},  // 437
    {"LEQ", "LEQ"},  // 438
    {"LEQ SHORT TERM", "LEQ SHORT TERM"},  // 439
    {"PEAK", "PEAK"},  // 440
    {"GRID", "GRID"},  // 441
    {"VU Meter Peak Release Time", "VU Meter Peak Release Time"},  // 442
    {"Description of the Measurement", "Description of the Measurement"},  // 443
    {"Click on Display to show Details of the Value assigned", "Click on Display to show Details of the Value assigned"},  // 444
    {"Visualization of the LEQ - Period", "Visualization of the LEQ - Period"},  // 445
    {"Show Progress - Bar", "Show Progress - Bar"},  // 446
    {"250 ms", "250 ms"},  // 447
    {"500 ms", "500 ms"},  // 448
    {"1 Second", "1 Second"},  // 449
    {"2 Seconds", "2 Seconds"},  // 450
    {"3 Seconds", "3 Seconds"},  // 451
    {"4 Seconds", "4 Seconds"},  // 452
    {"5 Seconds", "5 Seconds"},  // 453
    {"Infinite (Peak Hold)", "Infinite (Peak Hold)"},  // 454
    {"Flash the Display", "Flash the Display"},  // 455
    {"Bring to Front", "Bring to Front"},  // 456
    {"Threshold", "Threshold"},  // 457
    {"Visual Indication", "Visual Indication"},  // 458
    {"No Flashing", "No Flashing"},  // 459
    {"Flashing starts 0 dB below Limit", "Flashing starts 0 dB below Limit"},  // 460
    {"Flashing starts 1 dB below Limit", "Flashing starts 1 dB below Limit"},  // 461
    {"Flashing starts 2 dB below Limit", "Flashing starts 2 dB below Limit"},  // 462
    {"Flashing starts 3 dB below Limit", "Flashing starts 3 dB below Limit"},  // 463
    {"Flashing starts 5 dB below Limit", "Flashing starts 5 dB below Limit"},  // 464
    {"Do not bring to front", "Do not bring to front"},  // 465
    {"Current Size", "Current Size"},  // 466
    {"Current Size (Stay on Top)", "Current Size (Stay on Top)"},  // 467
    {"Full Screen", "Full Screen"},  // 468
    {"Full Screen (Stay on Top)", "Full Screen (Stay on Top)"},  // 469
    {"10 dB below limit", "10 dB below limit"},  // 470
    {"5 dB below limit", "5 dB below limit"},  // 471
    {"3 dB below limit", "3 dB below limit"},  // 472
    {"2 dB below limit", "2 dB below limit"},  // 473
    {"1 dB below limit", "1 dB below limit"},  // 474
    {"Limit reached", "Limit reached"},  // 475
    {"Warning level reached", "Warning level reached"},  // 476
    {"Select the Configuration of Microphones you want to use", "Select the Configuration of Microphones you want to use"},  // 477
    {nullptr, nullptr},  // 478
    {"Mic Configuration", "Mic Configuration"},  // 479
    {"Assignment of the VU Meter", "Assignment of the VU Meter"},  // 480
    {"One Microphone", "One Microphone"},  // 481
    {"One Mic for Measurement and one for Reference", "One Mic for Measurement and one for Reference"},  // 482
    {"VU - Left: Measurement, VU - Right: Reference", "VU - Left: Measurement, VU - Right: Reference"},  // 483
    {"VU - Left: Reference, VU - Right: Measurement", "VU - Left: Reference, VU - Right: Measurement"},  // 484
    {"According to Input Assignment", "According to Input Assignment"},  // 485
    {nullptr, nullptr},  // 486
    {"Input Channel.", "Input Channel."},  // 487
    {nullptr, nullptr},  // 488
    {"by using two Mics. In this case you can assign the Mics", "by using two Mics. In this case you can assign the Mics"},  // 489
    {"to each side of the VU Meter using this setting.", "to each side of the VU Meter using this setting."},  // 490
    {"Device not connected", "Device not connected"},  // 491
    {"Select Calibration Mode", "Select Calibration Mode"},  // 492
    {"Enter Data", "Enter Data"},  // 493
    {"Enter the nominal Level", "Enter the nominal Level"},  // 494
    {"Measure Reference Level", "Measure Reference Level"},  // 495
    {"Calibrate Measurement Mic", "Calibrate Measurement Mic"},  // 496
    {"Verify Calibration", "Verify Calibration"},  // 497
    {"Calibrate Reference Mic", "Calibrate Reference Mic"},  // 498
    {"Apply the calibrator to the mic,", "Apply the calibrator to the mic,"},  // 499
    {"and acitvate the calibrator.", "and acitvate the calibrator."},  // 500
    {"CALIBRATING MEASUREMENT MIC", "CALIBRATING MEASUREMENT MIC"},  // 501
    {"CALIBRATING REFERENCE MIC", "CALIBRATING REFERENCE MIC"},  // 502
    {"Last calibration measurement mic: ", "Last calibration measurement mic: "},  // 503
    {"No calibration data for measurement mic", "No calibration data for measurement mic"},  // 504
    {"Last calibration reference mic: ", "Last calibration reference mic: "},  // 505
    {"No calibration data for reference mic", "No calibration data for reference mic"},  // 506
    {"Parameter info", "Parameter info"},  // 507
    {"Bitte verwenden Sie als Dezimalzeichen ", ""},  // 508
    {"Please use a dot as decimal-separator.", "Please use a dot as decimal-separator."},  // 509
    {"Please use a comma as decimal-separator.", "Please use a comma as decimal-separator."},  // 510
    {"Please check the output signal and the wireing.", "Please check the output signal and the wireing."},  // 511
    {"Check seating and function of the calibrator.", "Check seating and function of the calibrator."},  // 512
    {"Calculated maximum level (without correction)", "Calculated maximum level (without correction)"},  // 513
    {"Type and serial-number of the calibrator used", "Type and serial-number of the calibrator used"},  // 514
    {"Type, serial-number and accuracy-class of the SPL meter", "Type, serial-number and accuracy-class of the SPL meter"},  // 515
    {"Calibration of the measurement-mic", "Calibration of the measurement-mic"},  // 516
    {"Calibration of the reference-mic", "Calibration of the reference-mic"},  // 517
    {"Position the measurement-mic at the", "Position the measurement-mic at the"},  // 518
    {"Position the reference-mic at the", "Position the reference-mic at the"},  // 519
    {"position of the SPL meter.", "position of the SPL meter."},  // 520
    {"Please replay the sine-wave again.", "Please replay the sine-wave again."},  // 521
    {"Please activate the calibrator.", "Please activate the calibrator."},  // 522
    {"See the manual of the calibrator for details.", "See the manual of the calibrator for details."},  // 523
    {"Apply the calibrator to the reference-mic", "Apply the calibrator to the reference-mic"},  // 524
    {"Apply the calibrator to the measurement-mic", "Apply the calibrator to the measurement-mic"},  // 525
    {"Afterwards click on START CALIBRATION", "Afterwards click on START CALIBRATION"},  // 526
    {"The calculation of the maximum level yields ", "The calculation of the maximum level yields "},  // 527
    {"The crest-factor yields: ", "The crest-factor yields: "},  // 528
    {"The crest-factor of an ideal sine-wave yields 3.0 dB.", "The crest-factor of an ideal sine-wave yields 3.0 dB."},  // 529
    {"To apply the calibration data click NEXT.", "To apply the calibration data click NEXT."},  // 530
    {"To repeat the calibration click REPEAT.", "To repeat the calibration click REPEAT."},  // 531
    {"To apply the calibration data click APPLY.", "To apply the calibration data click APPLY."},  // 532
    {"To repeat the calibration click REPEAT.", "To repeat the calibration click REPEAT."},  // 533
    {"This settings used for the calibration before the measurement will also be used for the calibration  after the end of the measurement:", "This settings used for the calibration before the measurement will also be used for the calibration  after the end of the measurement:"},  // 534
    {"Calculated by comparing to ", "Calculated by comparing to "},  // 535
    {"Compared using a level of: ", "Compared using a level of: "},  // 536
    {"Calibrate using a calibrator ", "Calibrate using a calibrator "},  // 537
    {"Level-Reference used: ", "Level-Reference used: "},  // 538
    {"MEASUREMENT-MIC", "MEASUREMENT-MIC"},  // 539
    {"REFERENCE-MIC", "REFERENCE-MIC"},  // 540
    {"Please consult the manual of the calibrator for details.", "Please consult the manual of the calibrator for details."},  // 541
    {"Click on START CALIBRATION afterwards", "Click on START CALIBRATION afterwards"},  // 542
    {"Reading of theSPL meter", "Reading of theSPL meter"},  // 543
    {"Located a position in the direct-sound area of the speaker (1-3m distance to the speaker). Position the SPL meter at this location and select A-Weighting and SLOW (RMS) averaging.\r\nReplay a sine-wave with a frequency of 1kHz. Adjust the level in a way that the SPL-meter will read between 80 and 95 dB(A).\r\nWait until the reading gets stable and type the reading in the edit-area. To continue click NEXT.", "Located a position in the direct-sound area of the speaker (1-3m distance to the speaker). Position the SPL meter at this location and select A-Weighting and SLOW (RMS) averaging.\r\nReplay a sine-wave with a frequency of 1kHz. Adjust the level in a way that the SPL-meter will read between 80 and 95 dB(A).\r\nWait until the reading gets stable and type the reading in the edit-area. To continue click NEXT."},  // 544
    {"Calibrate using", "Calibrate using"},  // 545
    {"Acustic - calibrator / Pistophon (DIN15905-5)", "Acustic - calibrator / Pistophon (DIN15905-5)"},  // 546
    {"Comparisation with the reading of a SPL-Meter", "Comparisation with the reading of a SPL-Meter"},  // 547
    {"Which mic do you want to calibrate?", "Which mic do you want to calibrate?"},  // 548
    {"Calibrate the measurement-mic (M) only", "Calibrate the measurement-mic (M) only"},  // 549
    {"Calibrate both mics (M + R)", "Calibrate both mics (M + R)"},  // 550
    {"Calibrate the reference-mic (R) only", "Calibrate the reference-mic (R) only"},  // 551
    {"Desription and serial-number of the calibrator used.", "Desription and serial-number of the calibrator used."},  // 552
    {"Please enter the nominal level of the calibrator:", "Please enter the nominal level of the calibrator:"},  // 553
    {"Finish your input by clicking on NEXT", "Finish your input by clicking on NEXT"},  // 554
    {"from the calibration obtained %s.\r\n\r\nClick on CANCEL to discard this verfication,\r\nto repeat the verification, click on AGAIN,\r\nor click on NEXT to use the verification.", "from the calibration obtained %s.\r\n\r\nClick on CANCEL to discard this verfication,\r\nto repeat the verification, click on AGAIN,\r\nor click on NEXT to use the verification."},  // 555
    {"Verification result", "Verification result"},  // 556
    {"The verification yields a difference of ", "The verification yields a difference of "},  // 557
    {"does not reach the upper level limit of %sdB.", "does not reach the upper level limit of %sdB."},  // 558
    {"Maximum Level not reached", "Maximum Level not reached"},  // 559
    {"The calculated maximum level of %s dB", "The calculated maximum level of %s dB"},  // 560
    {"Start Calibration", "Start Calibration"},  // 561
    {"Next", "Next"},  // 562
    {"Again", "Again"},  // 563
    {nullptr, nullptr},  // 564
    {nullptr, nullptr},  // 565
    {nullptr, nullptr},  // 566
    {nullptr, nullptr},  // 567
    {nullptr, nullptr},  // 568
    {nullptr, nullptr},  // 569
    {nullptr, nullptr},  // 570
    {nullptr, nullptr},  // 571
    {nullptr, nullptr},  // 572
    {nullptr, nullptr},  // 573
    {nullptr, nullptr},  // 574
    {"starting at:", "starting at:"},  // 575
    {nullptr, nullptr},  // 576
    {nullptr, nullptr},  // 577
    {"Click on NEXT to set the level of the pink-noise", "Click on NEXT to set the level of the pink-noise"},  // 578
    {"Start the pink-noise and click on NEXT.", "Start the pink-noise and click on NEXT."},  // 579
    {"Correction value A weighting ", "Correction value A weighting "},  // 580
    {"Correction value C weighting ", "Correction value C weighting "},  // 581
    {"Measurement at the position with the highest SPL", "Measurement at the position with the highest SPL"},  // 582
    {"Compare SPL using two microphones", "Compare SPL using two microphones"},  // 583
    {"To start the measurement click NEXT.", "To start the measurement click NEXT."},  // 584
    {"AFTER starting the pink-noise click on NEXT.", "AFTER starting the pink-noise click on NEXT."},  // 585
    {"If not done yet, place the both microphones", "If not done yet, place the both microphones"},  // 586
    {"on their positions.", "on their positions."},  // 587
    {"When the level is correctly set, then click on NEXT.", "When the level is correctly set, then click on NEXT."},  // 588
    {"Please select a file.", "Please select a file."},  // 589
    {"Time of Measurment: ", "Time of Measurment: "},  // 590
    {"Location of immision: ", "Location of immision: "},  // 591
    {"Location of measurement: ", "Location of measurement: "},  // 592
    {"Unabel to access the file: ", "Unabel to access the file: "},  // 593
    {"Correction values calculated", "Correction values calculated"},  // 594
    {"To use the values click OK,", "To use the values click OK,"},  // 595
    {"to discard the values click CANCEL.", "to discard the values click CANCEL."},  // 596
    {"Compare SPL using two microphones", "Compare SPL using two microphones"},  // 597
    {"This measurement uses two mics at the same time.", "This measurement uses two mics at the same time."},  // 598
    {"One mic for the measurement (measurement-mic M) and the other on at", "One mic for the measurement (measurement-mic M) and the other on at"},  // 599
    {"the location with the highest SPL (refernce R) to get the difference.", "the location with the highest SPL (refernce R) to get the difference."},  // 600
    {"Please use the VU meter to verify that each microphone is", "Please use the VU meter to verify that each microphone is"},  // 601
    {"assigned to the correct input.", "assigned to the correct input."},  // 602
    {"If the assignment is correct, click on NEXT to continue.", "If the assignment is correct, click on NEXT to continue."},  // 603
    {"The level of the current input-signal is below -60dB(FS).", "The level of the current input-signal is below -60dB(FS)."},  // 604
    {"The First Measurement", "The First Measurement"},  // 605
    {"MEASUREMENT IN PROGRESS! ANY CHANGE OR INTERFERENCE", "MEASUREMENT IN PROGRESS! ANY CHANGE OR INTERFERENCE"},  // 606
    {"WILL VOID THE MEASUREMENT!", "WILL VOID THE MEASUREMENT!"},  // 607
    {"Place the measurement-mic (M) at the location relevant for immission,", "Place the measurement-mic (M) at the location relevant for immission,"},  // 608
    {"which is the location accessible by the public with the highest SPL.", "which is the location accessible by the public with the highest SPL."},  // 609
    {"Use the Auralon's internal pink-noise source", "Use the Auralon's internal pink-noise source"},  // 610
    {"You might interrupt the pink noise now, but", "You might interrupt the pink noise now, but"},  // 611
    {"DO NOT CHANGE any volume settings related to the pink noise.", "DO NOT CHANGE any volume settings related to the pink noise."},  // 612
    {"Choose the Methode of Determination of the Correction Values", "Choose the Methode of Determination of the Correction Values"},  // 613
    {"Serial measurment using one mic", "Serial measurment using one mic"},  // 614
    {"Enter values directly (no measurement)", "Enter values directly (no measurement)"},  // 615
    {"Import the values from an other report-file", "Import the values from an other report-file"},  // 616
    {"Do not use correction values", "Do not use correction values"},  // 617
    {"Please select and use the button NEXT to continue", "Please select and use the button NEXT to continue"},  // 618
    {"Describe the location relevant for immission (loudest location)", "Describe the location relevant for immission (loudest location)"},  // 619
    {"Place the reference-mic (R) at this location", "Place the reference-mic (R) at this location"},  // 620
    {"during the measurement of the correction values.", "during the measurement of the correction values."},  // 621
    {"Hint: The first line must contain at least six characters.", "Hint: The first line must contain at least six characters."},  // 622
    {"Describe your calculation methode", "Describe your calculation methode"},  // 623
    {"Lcpeak correction value:", "Lcpeak correction value:"},  // 624
    {"LEQ correction value:", "LEQ correction value:"},  // 625
    {"Click on NEXT to finish your input", "Click on NEXT to finish your input"},  // 626
    {"Describe the position of the measurement-mic", "Describe the position of the measurement-mic"},  // 627
    {"used during the show.", "used during the show."},  // 628
    {"Durchführung der Messung.", ""},  // 629
    {"Measurement at the final Position of the Measurement-Mic", "Measurement at the final Position of the Measurement-Mic"},  // 630
    {"Place the measurement-mic at the location used for the measurement", "Place the measurement-mic at the location used for the measurement"},  // 631
    {"during the show. Please take care of safe and stable fastening.", "during the show. Please take care of safe and stable fastening."},  // 632
    {"Make sure to replay the pink-noise with the same level", "Make sure to replay the pink-noise with the same level"},  // 633
    {"as used during the measurement at the location of immission.", "as used during the measurement at the location of immission."},  // 634
    {"Select Determination Methode", "Select Determination Methode"},  // 635
    {"Place of relevant immission", "Place of relevant immission"},  // 636
    {"First measurement location of immision", "First measurement location of immision"},  // 637
    {"Location of measurement", "Location of measurement"},  // 638
    {"Measurement final place", "Measurement final place"},  // 639
    {"Calculation and values", "Calculation and values"},  // 640
    {"Info about the measurement ", "Info about the measurement "},  // 641
    {"Verify results", "Verify results"},  // 642
    {"Measurement using two mics", "Measurement using two mics"},  // 643
    {"Select the file", "Select the file"},  // 644
    {"Event", "Event"},  // 645
    {"Name of the event", "Name of the event"},  // 646
    {"Organizer", "Organizer"},  // 647
    {"Location", "Location"},  // 648
    {"Street", "Street"},  // 649
    {"Postal-code / City", "Postal-code / City"},  // 650
    {"Start and end of the event", "Start and end of the event"},  // 651
    {"Description of the event (shedule)", "Description of the event (shedule)"},  // 652
    {"PA System and Operator", "PA System and Operator"},  // 653
    {"Measuring company", "Measuring company"},  // 654
    {"Signatory of the report", "Signatory of the report"},  // 655
    {"Phone/ Mail", "Phone/ Mail"},  // 656
    {"Operator(s) of the PA-system", "Operator(s) of the PA-system"},  // 657
    {"Description of the PA-system used (Kind, placement)", "Description of the PA-system used (Kind, placement)"},  // 658
    {"Bold: Required fields according to DIN15905-5", "Bold: Required fields according to DIN15905-5"},  // 659
    {"Import from File", "Import from File"},  // 660
    {"Start Import", "Start Import"},  // 661
    {"Select Data to Import", "Select Data to Import"},  // 662
    {"PA-system and operator", "PA-system and operator"},  // 663
    {"Event data", "Event data"},  // 664
    {"All data", "All data"},  // 665
    {"Start: ", "Start: "},  // 666
    {"Please select a file", "Please select a file"},  // 667
    {"Enter the Data for the Report", "Enter the Data for the Report"},  // 668
    {"The amount of lines is limited to 25", "The amount of lines is limited to 25"},  // 669
    {"Enter Hints for the Report", "Enter Hints for the Report"},  // 670
    {"Send via email", "Send via email"},  // 671
    {nullptr, nullptr},  // 672
    {nullptr, nullptr},  // 673
    {nullptr, nullptr},  // 674
    {nullptr, nullptr},  // 675
    {nullptr, nullptr},  // 676
    {nullptr, nullptr},  // 677
    {nullptr, nullptr},  // 678
    {nullptr, nullptr},  // 679
    {nullptr, nullptr},  // 680
    {"Time", "Time"},  // 681
    {"Clipping", "Clipping"},  // 682
    {"Look for timestamp", "Look for timestamp"},  // 683
    {"Search", "Search"},  // 684
    {"Settings CSV Export", "Settings CSV Export"},  // 685
    {"Value Separator", "Value Separator"},  // 686
    {"Start Export", "Start Export"},  // 687
    {"Decimalseparator", "Decimalseparator"},  // 688
    {"First row contains labels", "First row contains labels"},  // 689
    {"Select values for export", "Select values for export"},  // 690
    {"Target file", "Target file"},  // 691
    {"Dot (.)", "Dot (.)"},  // 692
    {"Comma (,)", "Comma (,)"},  // 693
    {"Set file name for export", "Set file name for export"},  // 694
    {"Semicolon (;)", "Semicolon (;)"},  // 695
    {"Tabulator", "Tabulator"},  // 696
    {"Space", "Space"},  // 697
    {"Print", "Print"},  // 698
    {"Print Settings", "Print Settings"},  // 699
    {"Measurement", "Measurement"},  // 700
    {"Report", "Report"},  // 701
    {"Single Values", "Single Values"},  // 702
    {"Graph", "Graph"},  // 703
    {"Print report", "Print report"},  // 704
    {"Show Leq120 in the Report", "Show Leq120 in the Report"},  // 705
    {"Print single values", "Print single values"},  // 706
    {"Mark overruns", "Mark overruns"},  // 707
    {"Print graph", "Print graph"},  // 708
    {"Print coloured", "Print coloured"},  // 709
    {"LEQ (full)", "LEQ (full)"},  // 710
    {"LEQ (Equivalent Continuous Sound Level) of the whole measurement\r\nThis LEQ value is related to the whole run of the measurement.\r\n\r\nThis value will display only during a measurement", "LEQ (Equivalent Continuous Sound Level) of the whole measurement\r\nThis LEQ value is related to the whole run of the measurement.\r\n\r\nThis value will display only during a measurement"},  // 711
    {"The selected ASIO I/O device uses a samplingrate of ", "The selected ASIO I/O device uses a samplingrate of "},  // 712
    {"samples/s", "samples/s"},  // 713
    {"Auralon supports a samplingrate of 48000 samples/s only.", "Auralon supports a samplingrate of 48000 samples/s only."},  // 714
    {"ASIO-Audio:", "ASIO-Audio:"},  // 715
    {"LEQ of the whole measurement", "LEQ of the whole measurement"},  // 716
    {"minutes", "minutes"},  // 717
    {"no valid data", "no valid data"},  // 718
    {"Data of the event", "Data of the event"},  // 719
    {"Date of the event", "Date of the event"},  // 720
    {"Start and end", "Start and end"},  // 721
    {"Data of the measurement", "Data of the measurement"},  // 722
    {"Measurement started", "Measurement started"},  // 723
    {"Measurement ended", "Measurement ended"},  // 724
    {"Relevant location of immission", "Relevant location of immission"},  // 725
    {"Location of measurement", "Location of measurement"},  // 726
    {"Correction copied from", "Correction copied from"},  // 727
    {"Correction factors", "Correction factors"},  // 728
    {"The correction factors KA and KC had be calculated using this calculation:", "The correction factors KA and KC had be calculated using this calculation:"},  // 729
    {"The factors were determined by comparing measurements.", "The factors were determined by comparing measurements."},  // 730
    {"No correction factors had been used. The measurement had been taken at the location of relevant immission.", "No correction factors had been used. The measurement had been taken at the location of relevant immission."},  // 731
    {"The factors had been determined on %s at %s using two microphones. The calibration of the mic used at the relevant location of immission had taken place on %s at %s.", "The factors had been determined on %s at %s using two microphones. The calibration of the mic used at the relevant location of immission had taken place on %s at %s."},  // 732
    {"A calibrator had been used for calibration.", "A calibrator had been used for calibration."},  // 733
    {"Calibration had been done using comparisation of SPL values", "Calibration had been done using comparisation of SPL values"},  // 734
    {"Details of the calibration device", "Details of the calibration device"},  // 735
    {"Calibration", "Calibration"},  // 736
    {"On: %s at: %s", "On: %s at: %s"},  // 737
    {"Calibration after the measurement", "Calibration after the measurement"},  // 738
    {"Not done", "Not done"},  // 739
    {"Difference of both calibrations", "Difference of both calibrations"},  // 740
    {"Peak - Limiting", "Peak - Limiting"},  // 741
    {"Software used", "Software used"},  // 742
    {"Audio device used", "Audio device used"},  // 743
    {"Max peak level before clipping", "Max peak level before clipping"},  // 744
    {"Information", "Information"},  // 745
    {"Summary of results", "Summary of results"},  // 746
    {"Benchmark (%s Rating level)", "Benchmark (%s Rating level)"},  // 747
    {"Kind of measurement used", "Kind of measurement used"},  // 748
    {"Crew PA / FoH", "Crew PA / FoH"},  // 749
    {"PA system & position", "PA system & position"},  // 750
    {"Rating level measured", "Rating level measured"},  // 751
    {"%s measured", "%s measured"},  // 752
    {"Benchmark", "Benchmark"},  // 753
    {"Max LCpeak value", "Max LCpeak value"},  // 754
    {"Max LApeak value", "Max LApeak value"},  // 755
    {"Max Lpeak value", "Max Lpeak value"},  // 756
    {"Peak measured:", "Peak measured:"},  // 757
    {"Correction factor KC (used for peak)", "Correction factor KC (used for peak)"},  // 758
    {"Correction factor KA (used for Leq)", "Correction factor KA (used for Leq)"},  // 759
    {"Base / foundation / Regulation", "Base / foundation / Regulation"},  // 760
    {"Duration [hh:mm:ss]", "Duration [hh:mm:ss]"},  // 761
    {"Start [hh:mm:ss]", "Start [hh:mm:ss]"},  // 762
    {"End [hh:mm:ss]", "End [hh:mm:ss]"},  // 763
    {"Clipping", "Clipping"},  // 764
    {"Remark", "Remark"},  // 765
    {"* The data-size of the interval deviates  from the size calculated by the percentage shown.", "* The data-size of the interval deviates  from the size calculated by the percentage shown."},  // 766
    {"Place, date, signature", "Place, date, signature"},  // 767
    {"Measurement Log", "Measurement Log"},  // 768
    {"for SPL logging", "for SPL logging"},  // 769
    {"for SPL logging according to DIN", "for SPL logging according to DIN"},  // 770
    {"Page: ", "Page: "},  // 771
    {"File: ", "File: "},  // 772
    {"ID      Time(End)", "ID      Time(End)"},  // 773
    {"Date", "Date"},  // 774
    {"No correction factors had been used.", "No correction factors had been used."},  // 775
    {"The measurement had been taken at the location of relevant immission.", "The measurement had been taken at the location of relevant immission."},  // 776
    {"The factors had been determined using two microphones", "The factors had been determined using two microphones"},  // 777
    {"on %s at %s. The calibration of the mic used at the", "on %s at %s. The calibration of the mic used at the"},  // 778
    {"relevant location of immission had taken place on %s at %s.", "relevant location of immission had taken place on %s at %s."},  // 779
    {"Language used to print the measurement log", "Language used to print the measurement log"},  // 780
    {"Max %s of the measurement", "Max %s of the measurement"},  // 781
    {"The file %s still exists.\r\n\r\nDo you want to overwrite the file?", "The file %s still exists.\r\n\r\nDo you want to overwrite the file?"},  // 782
    {"Auralon has updated the file\r\n%s\r\nduring the loading process.\r\nClick YES to save the modified version of the file.\r\nThe modified file will no longer open with older versions of Auralon!", "Auralon has updated the file\r\n%s\r\nduring the loading process.\r\nClick YES to save the modified version of the file.\r\nThe modified file will no longer open with older versions of Auralon!"},  // 783
    {"Invalid file information found.\r\n\r\nReset (Clear) all data?", "Invalid file information found.\r\n\r\nReset (Clear) all data?"},  // 784
    {"\r\n\r\nThe use of positive correction-factors will increase the\r\ninfluence of enviromental noise in the measurement.\r\n\r\nCANCEL:  Exit the calculation of correction factors\r\nREPEAT:  Change the measurement location and try again\r\nIGNORE:  Still use the current correction factors", "\r\n\r\nThe use of positive correction-factors will increase the\r\ninfluence of enviromental noise in the measurement.\r\n\r\nCANCEL:  Exit the calculation of correction factors\r\nREPEAT:  Change the measurement location and try again\r\nIGNORE:  Still use the current correction factors"},  // 785
    {"Correction Factor is Positive!", "Correction Factor is Positive!"},  // 786
    {"Click on NEXT to continue.", "Click on NEXT to continue."},  // 787
    {"It's fine to stop the pink noise now", "It's fine to stop the pink noise now"},  // 788
    {"No valid audio data", "No valid audio data"},  // 789
    {"Determine the Correction Factors", "Determine the Correction Factors"},  // 790
    {"Auralon does not support the ASIO setting %s.", "Auralon does not support the ASIO setting %s."},  // 791
    {"Auralon ASIO Audiohandler", "Auralon ASIO Audiohandler"},  // 792
    {"Found settings created by a previous version of Auralon.\r\n\r\nImport this settings?", "Found settings created by a previous version of Auralon.\r\n\r\nImport this settings?"},  // 793
    {"Maximum amount of rows exceeded", "Maximum amount of rows exceeded"},  // 794
    {"A maximum of %s rows is supported here.", "A maximum of %s rows is supported here."},  // 795
    {"This will overwrite the current settings.\r\n\r\nImport and overrite settings?", "This will overwrite the current settings.\r\n\r\nImport and overrite settings?"},  // 796
    {"Import data of %s", "Import data of %s"},  // 797
    {nullptr, nullptr},  // 798
    {nullptr, nullptr},  // 799
    {nullptr, nullptr},  // 800
    {nullptr, nullptr},  // 801
    {nullptr, nullptr},  // 802
    {nullptr, nullptr},  // 803
    {nullptr, nullptr},  // 804
    {nullptr, nullptr},  // 805
    {nullptr, nullptr},  // 806
    {nullptr, nullptr},  // 807
    {nullptr, nullptr},  // 808
    {"The backup files will be deleted and you'll not be able to restore.\r\n\r\nContinue and delete the backup files?", "The backup files will be deleted and you'll not be able to restore.\r\n\r\nContinue and delete the backup files?"},  // 809
    {"Cancel Restore", "Cancel Restore"},  // 810
    {"The measurement log has been restored and has been stored\r\nusing the file-name\r\n\r\n%s", "The measurement log has been restored and has been stored\r\nusing the file-name\r\n\r\n%s"},  // 811
    {"Auralon - Restore Log", "Auralon - Restore Log"},  // 812
    {"Restore Backup", "Restore Backup"},  // 813
    {"Cancel Restore", "Cancel Restore"},  // 814
    {"Last valid data: ", "Last valid data: "},  // 815
    {"No valid data found", "No valid data found"},  // 816
    {"Please select a backup folder", "Please select a backup folder"},  // 817
    {"Parallel measurement using two microphones", "Parallel measurement using two microphones"},  // 818
    {"Information purpose only", "Information purpose only"},  // 819
    {"Limit", "Limit"},  // 820
    {"Limits", "Limits"},  // 821
    {"Maximum value", "Maximum value"},  // 822
    {"of the whole measurement", "of the whole measurement"},  // 823
    {"For Information only", "For Information only"},  // 824
    {"Verify the applicability of this requirements for your application.", "Verify the applicability of this requirements for your application."},  // 825
    {"User defined setting", "User defined setting"},  // 826
    {"Choose Measurement Parameters", "Choose Measurement Parameters"},  // 827
    {"Edit User-Defined Settings", "Edit User-Defined Settings"},  // 828
    {"Information", "Information"},  // 829
    {"Auto-Start", "Auto-Start"},  // 830
    {"Informative readings", "Informative readings"},  // 831
    {"Correction factors", "Correction factors"},  // 832
    {"Filename", "Filename"},  // 833
    {"Description", "Description"},  // 834
    {"Time (End)", "Time (End)"},  // 835
    {"*** END OF LIST ***", "*** END OF LIST ***"},  // 836
    {nullptr, nullptr},  // 837
    {"Failed to start the web-server on port %s\r\nPlease change the port setting.", "Failed to start the web-server on port %s\r\nPlease change the port setting."},  // 838
    {"Failed to Start Web - Server", "Failed to Start Web - Server"},  // 839
    {"Auralon User Preset|*.lup", "Auralon User Preset|*.lup"},  // 840
    {"File", "File"},  // 841
    {"Load", "Load"},  // 842
    {"Save", "Save"},  // 843
    {"Auralon Default|*.rvl", "Auralon Default|*.rvl"},  // 844
    {"Load Preset", "Load Preset"},  // 845
    {"User preset: ", "User preset: "},  // 846
    {"Save Preset", "Save Preset"},  // 847
    {"Note: The values are the maximum values occuring in the interval", "Note: The values are the maximum values occuring in the interval"},  // 848
    {"Display on Client:", "Display on Client:"},  // 849
    {"All areas", "All areas"},  // 850
    {"Windows Core Audio", "Windows Core Audio"},  // 851
    {"Reset All Settings", "Reset All Settings"},  // 852
    {"This will reset all values to their default", "This will reset all values to their default"},  // 853
    {"Click on YES to proceed", "Click on YES to proceed"},  // 854
    {"Input Volume Changed", "Input Volume Changed"},  // 855
    {"The volume setting of the audio input has been changed\r\nduring the measurement of the calibration.\r\n\r\nYou need to repeat the calibration", "The volume setting of the audio input has been changed\r\nduring the measurement of the calibration.\r\n\r\nYou need to repeat the calibration"},  // 856
    {"The input - volume setting differs from the setting used\r\nduring the last calibration.", "The input - volume setting differs from the setting used\r\nduring the last calibration."},  // 857
    {"Please repeat the calbration prior to the calculation of\r\nthe correction data.", "Please repeat the calbration prior to the calculation of\r\nthe correction data."},  // 858
    {"The input - level has changed. Please repeat the calibration\r\nand repeat the calculation of the correction data.", "The input - level has changed. Please repeat the calibration\r\nand repeat the calculation of the correction data."},  // 859
    {"The level of the pinknoise has changed.\r\n\r\nYou need to restart the calculation\r\nof the correction factors.", "The level of the pinknoise has changed.\r\n\r\nYou need to restart the calculation\r\nof the correction factors."},  // 860
    {"Special Events", "Special Events"},  // 861
    {nullptr, nullptr},  // 862
    {nullptr, nullptr},  // 863
    {nullptr, nullptr},  // 864
    {"Windows shut-down forces end of measurement", "Windows shut-down forces end of measurement"},  // 865
    {"Restored", "Restored"},  // 866
    {"Created using an older version", "Created using an older version"},  // 867
    {"Measurement Infos", "Measurement Infos"},  // 868
    {"Clear Event Log", "Clear Event Log"},  // 869
    {"INPUT VOLUME CHANGED", "INPUT VOLUME CHANGED"},  // 870
    {"Use last releavant immission data", "Use last releavant immission data"},  // 871
    {"Duration of averaging", "Duration of averaging"},  // 872
    {"Short (15sec)", "Short (15sec)"},  // 873
    {"Default (30sec)", "Default (30sec)"},  // 874
    {"Medium  (45sec)", "Medium  (45sec)"},  // 875
    {"Long (60sec)", "Long (60sec)"},  // 876
    {"Extra-long (2 minutes)", "Extra-long (2 minutes)"},  // 877
    {"%s Remaining", "%s Remaining"},  // 878
    {"Completed", "Completed"},  // 879
    {"Configure", "Configure"},  // 880
    {"Audio Recording", "Audio Recording"},  // 881
    {"Record Limit Violations", "Record Limit Violations"},  // 882
    {"of recording before exeeding", "of recording before exeeding"},  // 883
    {"of recording after fallback", "of recording after fallback"},  // 884
    {"Max duration of each recording", "Max duration of each recording"},  // 885
    {"Send MIDI", "Send MIDI"},  // 886
    {"Time to record before the exeeding of the limit", "Time to record before the exeeding of the limit"},  // 887
    {"Time to record after fall back below the limit", "Time to record after fall back below the limit"},  // 888
    {"Maximum total recording time of each recording", "Maximum total recording time of each recording"},  // 889
    {"Warning", "Warning"},  // 890
    {"Scan Again", "Scan Again"},  // 891
    {"No measurement", "No measurement"},  // 892
    {"Samplerate", "Samplerate"},  // 893
    {"Resolution", "Resolution"},  // 894
    {"Bits per sample", "Bits per sample"},  // 895
    {"Exceed", "Exceed"},  // 896
    {"Fall below", "Fall below"},  // 897
    {"Error starting out device", "Error starting out device"},  // 898
    {"Normal Range", "Normal Range"},  // 899
    {"Warning", "Warning"},  // 900
    {"Exeeding", "Exeeding"},  // 901
    {"ArtNet IP", "ArtNet IP"},  // 902
    {"ArtNet Sub-Node", "ArtNet Sub-Node"},  // 903
    {"DMX-Value On", "DMX-Value On"},  // 904
    {"Configure DMX", "Configure DMX"},  // 905
    {"ArtNet Node", "ArtNet Node"},  // 906
    {"ArtNet Universe", "ArtNet Universe"},  // 907
    {"Controlled by Peak", "Controlled by Peak"},  // 908
    {"Controlled by Leq", "Controlled by Leq"},  // 909
    {"Controlled by Leq (shortterm)", "Controlled by Leq (shortterm)"},  // 910
    {"Recall default ArtNet settings", "Recall default ArtNet settings"},  // 911
    {"This document contains %d pages", "This document contains %d pages"},  // 912
    {"Attachement", "Attachement"},  // 913
    {"Attachements", "Attachements"},  // 914
    {"Crestfactor (Pure sine yields 3.0)", "Crestfactor (Pure sine yields 3.0)"},  // 915
    {"Not enough disk space available", "Not enough disk space available"},  // 916
    {"Unable to save the file %s. Please use an other filename", "Unable to save the file %s. Please use an other filename"},  // 917
    {"Could not Save!", "Could not Save!"},  // 918
    {"Unable to save the file %s.", "Unable to save the file %s."},  // 919
    {"Reset all Channels to 0%", "Reset all Channels to 0%"},  // 920
    {"Channel %d", "Channel %d"},  // 921
    {"Correction Value Flat", "Correction Value Flat"},  // 922
    {"Show only folder My Documents", "Show only folder My Documents"},  // 923
    {"Click the window to close it", "Click the window to close it"},  // 924
    {"System Time Changed", "System Time Changed"},  // 925
    {"Try to block shut down", "Try to block shut down"},  // 926
    {"Windows Shutdown", "Windows Shutdown"},  // 927
    {"TCP/IP Server", "TCP/IP Server"},  // 928
    {"Default Value", "Default Value"},  // 929
    {"Last used", "Last used"},  // 930
    {"SPL Reference Value", "SPL Reference Value"},  // 931
    {"Volume", "Volume"},  // 932
    {"Input Level Low", "Input Level Low"},  // 933
    {"The input level changed by more than %s dB during the measurement.\r\nPlease repeat the measurement of the correction factors", "The input level changed by more than %s dB during the measurement.\r\nPlease repeat the measurement of the correction factors"},  // 934
    {"The input level changed by more than 1.5 dB during the calibration.\r\nPlease restart the calibration process", "The input level changed by more than 1.5 dB during the calibration.\r\nPlease restart the calibration process"},  // 935
    {"Allow no calibrator use", "Allow no calibrator use"},  // 936
    {"Options Correction Factors", "Options Correction Factors"},  // 937
    {"Repeat", "Repeat"},  // 938
    {"Apply", "Apply"},  // 939
    {"SPL varies too much", "SPL varies too much"},  // 940
    {"This is the part of the the venue where you expect", "This is the part of the the venue where you expect"},  // 941
    {"the hightest SPL value for the vistors.", "the hightest SPL value for the vistors."},  // 942
    {"Mark report file as read-only", "Mark report file as read-only"},  // 943
    {"Done", "Done"},  // 944
    {"Edit Hints", "Edit Hints"},  // 945
    {"Calibrate", "Calibrate"},  // 946
    {"I want to skip calibration after measurement", "I want to skip calibration after measurement"},  // 947
    {"End of Measurement", "End of Measurement"},  // 948
    {"End Measurement directly", "End Measurement directly"},  // 949
    {"Enable IP control of calibration", "Enable IP control of calibration"},  // 950
    {"The verification yield a deviation of %s dB", "The verification yield a deviation of %s dB"},  // 951
    {"Auralon report", "Auralon report"},  // 952
    {"The printer %s is still printing.", "The printer %s is still printing."},  // 953
    {"Printer still working", "Printer still working"},  // 954
    {"Enable IP control", "Enable IP control"},  // 955
    {"Scanning of the file - system. This might take some seconds.", "Scanning of the file - system. This might take some seconds."},  // 956
    {"Network Scan in Progress", "Network Scan in Progress"},  // 957
    {"Check your measurement setup and the audio chain", "Check your measurement setup and the audio chain"},  // 958
    {"Correction Factors are Positive!", "Correction Factors are Positive!"},  // 959
    {"Duration ", "Duration "},  // 960
    {"Use previous (%s) measurement at highest SPL location", "Use previous (%s) measurement at highest SPL location"},  // 961
    {"TIO Control", "TIO Control"},  // 962
    {"Use TIO Control", "Use TIO Control"},  // 963
    {"Information only", "Information only"},  // 964
    {"Scan Devices", "Scan Devices"},  // 965
    {"Scanning Devices, %d%% done", "Scanning Devices, %d%% done"},  // 966
    {"No Device found", "No Device found"},  // 967
    {"Found %d Devices", "Found %d Devices"},  // 968
    {"Current Gain", "Current Gain"},  // 969
    {"No Device found", "No Device found"},  // 970
    {"Number of Inputs", "Number of Inputs"},  // 971
    {"Hint: Scanning might not work while R-Remote is active", "Hint: Scanning might not work while R-Remote is active"},  // 972
    {"Scan for devices", "Scan for devices"},  // 973
    {"Master Phantom OFF!", "Master Phantom OFF!"},  // 974
    {"Master Phantom On", "Master Phantom On"},  // 975
    {"Channel Phantom OFF!", "Channel Phantom OFF!"},  // 976
    {"Channel Phatom On", "Channel Phatom On"},  // 977
    {"High-Pass Filter ON!", "High-Pass Filter ON!"},  // 978
    {"High-Pass Filter Off", "High-Pass Filter Off"},  // 979
    {"The gain setting of the input has changed", "The gain setting of the input has changed"},  // 980
    {"The global phantom-power of the input device has been disabled", "The global phantom-power of the input device has been disabled"},  // 981
    {"The phantom - power of the input was switched off", "The phantom - power of the input was switched off"},  // 982
    {"The high-pass filter of the input was switched on", "The high-pass filter of the input was switched on"},  // 983
    {" during the measurement of the calibration.\r\n\r\nYou must repeat the calibration", " during the measurement of the calibration.\r\n\r\nYou must repeat the calibration"},  // 984
    {"The phantom-power of the input is disabled", "The phantom-power of the input is disabled"},  // 985
    {"Reactivate the phantom-power?", "Reactivate the phantom-power?"},  // 986
    {"The phantom-power of the device is disable.", "The phantom-power of the device is disable."},  // 987
    {"Please reenable it on the device.", "Please reenable it on the device."},  // 988
    {"The low-cut filter is of the input is active.", "The low-cut filter is of the input is active."},  // 989
    {"Disable it?", "Disable it?"},  // 990
    {"The input - gain changed.", "The input - gain changed."},  // 991
    {"Reset it to the previous value of %d dB?", "Reset it to the previous value of %d dB?"},  // 992
    {"Establishing connection to IP %s", "Establishing connection to IP %s"},  // 993
    {"Unable to connect to IP %s, please check connections and power", "Unable to connect to IP %s, please check connections and power"},  // 994
    {"Password (leave blank for no encrytion)", "Password (leave blank for no encrytion)"},  // 995
    {"Show password", "Show password"},  // 996
    {"The file %s is encrypted. Please enter the password", "The file %s is encrypted. Please enter the password"},  // 997
    {"File Encryption", "File Encryption"},  // 998
    {"The password is not correct for %s.", "The password is not correct for %s."},  // 999
    {"This file is password protected", "This file is password protected"},  // 1000
    {"Report calibration values", "Report calibration values"},  // 1001
    {"The current calibration differs by %s dB from the previous one performed %s", "The current calibration differs by %s dB from the previous one performed %s"},  // 1002
    {"Allow password", "Allow password"},  // 1003
    {"Force password (min 5 chars)", "Force password (min 5 chars)"},  // 1004
    {"Password (at least 5 characters long)", "Password (at least 5 characters long)"},  // 1005
    {"Reference", "Reference"},  // 1006
    {"Previous", "Previous"},  // 1007
    {"Average", "Average"},  // 1008
    {"Calibration & Verification", "Calibration & Verification"},  // 1009
    {"C", "C"},  // 1010
    {"V", "V"},  // 1011
    {"Clear", "Clear"},  // 1012
    {"Edit", "Edit"},  // 1013
    {"Remove calibration created %s ?", "Remove calibration created %s ?"},  // 1014
    {"Reset list of calibrations?", "Reset list of calibrations?"},  // 1015
    {"List", "List"},  // 1016
    {"Clear list", "Clear list"},  // 1017
    {"Time", "Time"},  // 1018
    {"Calibrator", "Calibrator"},  // 1019
    {"On Start", "On Start"},  // 1020
    {"On End", "On End"},  // 1021
    {"Standard deviation", "Standard deviation"},  // 1022
    {"Number of entries", "Number of entries"},  // 1023
    {"Auto fill remark", "Auto fill remark"},  // 1024
    {"Show window edit remark for verification before start", "Show window edit remark for verification before start"},  // 1025
    {"Show window edit remark for verification after finishing", "Show window edit remark for verification after finishing"},  // 1026
    {"Always show window", "Always show window"},  // 1027
    {"If verification will differ more than 0.5 dB from calibration", "If verification will differ more than 0.5 dB from calibration"},  // 1028
    {"If verification will differ more than 1.0 dB from calibration", "If verification will differ more than 1.0 dB from calibration"},  // 1029
    {"Do not show remark - edit window", "Do not show remark - edit window"},  // 1030
    {"Edit remark for verification", "Edit remark for verification"},  // 1031
    {"Remark related to verification from %s, using calibrator ", "Remark related to verification from %s, using calibrator "},  // 1032
    {"Repeat password", "Repeat password"},  // 1033
    {"CHECK CALIBRATOR", "CHECK CALIBRATOR"},  // 1034
    {"Calibrating", "Calibrating"},  // 1035
    {"Preview", "Preview"},  // 1036
    {"To Give", "To Give"},  // 1037
    {"Sound Pressure Level", "Sound Pressure Level"},  // 1038
    {"Maximum Values", "Maximum Values"},  // 1039
    {"Current peak - value (currently %s). Weighting and time setting is defined by the measurement selected", "Current peak - value (currently %s). Weighting and time setting is defined by the measurement selected"},  // 1040
    {"Maximum value of the peak (%s) in the current measurement interval", "Maximum value of the peak (%s) in the current measurement interval"},  // 1041
    {"Maximum value of the peak (%s) of the current measurement", "Maximum value of the peak (%s) of the current measurement"},  // 1042
    {"Intervall", "Intervall"},  // 1043
    {"Measurement", "Measurement"},  // 1044
    {"Check max SPL", "Check max SPL"},  // 1045
    {"Apply Calibrator", "Apply Calibrator"},  // 1046
    {"Prepare Measurement", "Prepare Measurement"},  // 1047
    {"Adjust Audio Source", "Adjust Audio Source"},  // 1048
    {"Prepare Measurement", "Prepare Measurement"},  // 1049
    {"Information", "Information"},  // 1050
    {"Select Preset", "Select Preset"},  // 1051
    {"Limits to be monitored", "Limits to be monitored"},  // 1052
    {"Do not change any volume setting", "Do not change any volume setting"},  // 1053
    {"Okay", "Okay"},  // 1054
    {"Always display most current entries", "Always display most current entries"},  // 1055
    {"Display current block only", "Display current block only"},  // 1056
    {"Move to most current entries", "Move to most current entries"},  // 1057
    {"Move to first entries", "Move to first entries"},  // 1058
    {"Second measurement location of immision", "Second measurement location of immision"},  // 1059
    {"Location of highest SPL", "Location of highest SPL"},  // 1060
    {"Min SPL correction calculation", "Min SPL correction calculation"},  // 1061
    {"Add location", "Add location"},  // 1062
    {"Use last releavant immission data", "Use last releavant immission data"},  // 1063
    {"Monitor SPL during long correction measurements", "Monitor SPL during long correction measurements"},  // 1064
    {"Reuse previous immission measurements?", "Reuse previous immission measurements?"},  // 1065
    {"Make sure to use the same audio settings", "Make sure to use the same audio settings"},  // 1066
    {"Timestamp", "Timestamp"},  // 1067
    {"Sure to delete the measurement %s ?", "Sure to delete the measurement %s ?"},  // 1068
    {"Description place of immission", "Description place of immission"},  // 1069
    {"The list contains %s measurements", "The list contains %s measurements"},  // 1070
    {"RIA", "RIA"},  // 1071
    {"RIC", "RIC"},  // 1072
    {"RIZ", "RIZ"},  // 1073
    {"Class 1", "Class 1"},  // 1074
    {"Class 2", "Class 2"},  // 1075
    {"Precision", "Precision"},  // 1076
    {"Calibration before measurement", "Calibration before measurement"},  // 1077
    {"Verification before measurement", "Verification before measurement"},  // 1078
    {"Deviation %s dB", "Deviation %s dB"},  // 1079
    {"Verification after measurement", "Verification after measurement"},  // 1080
    {"Not specified", "Not specified"},  // 1081
    {"Notify on start", "Notify on start"},  // 1082
    {"Intervall (calibration)", "Intervall (calibration)"},  // 1083
    {"Intervall (verification)", "Intervall (verification)"},  // 1084
    {"Days", "Days"},  // 1085
    {"Password", "Password"},  // 1086
    {"Verification", "Verification"},  // 1087
    {"Reminder", "Reminder"},  // 1088
    {"%s days since last calibration.", "%s days since last calibration."},  // 1089
    {"%s days since last verification", "%s days since last verification"},  // 1090
    {"No verifcation performed", "No verifcation performed"},  // 1091
    {"Scheduled verifcation", "Scheduled verifcation"},  // 1092
    {"Scheduled calibration", "Scheduled calibration"},  // 1093
    {"Last verification", "Last verification"},  // 1094
    {"Use previous immission measurement?", "Use previous immission measurement?"},  // 1095
    {"Filter", "Filter"},  // 1096
    {"All entries", "All entries"},  // 1097
    {"Deviation", "Deviation"},  // 1098
    {"Verification in progress", "Verification in progress"},  // 1099
    {"Start Verification", "Start Verification"},  // 1100
    {"Now click on START VERFIFCATION", "Now click on START VERFIFCATION"},  // 1101
    {"Sync Time", "Sync Time"},  // 1102
    {"Preparation", "Preparation"},  // 1103
    {"Back", "Back"},  // 1104
    {"Difference", "Difference"},  // 1105
    {"Calibration data used", "Calibration data used"},  // 1106
    {"Edit remark for calibration", "Edit remark for calibration"},  // 1107
    {"Remark for calibration created %s, using calibrator ", "Remark for calibration created %s, using calibrator "},  // 1108
    {"Information", "Information"},  // 1109
    {"Current Peak Reading", "Current Peak Reading"},  // 1110
    {"Before the measurement", "Before the measurement"},  // 1111
    {"After the measurement", "After the measurement"},  // 1112
    {"Pre verification check", "Pre verification check"},  // 1113
    {"Input level and crest factor evaluation", "Input level and crest factor evaluation"},  // 1114
    {"The input level differs too much", "The input level differs too much"},  // 1115
    {"Verification List", "Verification List"},  // 1116
    {"Calibration List", "Calibration List"},  // 1117
    {"Click for info and selection", "Click for info and selection"},  // 1118
    {"Click to reset max value latch", "Click to reset max value latch"},  // 1119
    {"%s", "%s"},  // 1120
    {"Nominal SPL", "Nominal SPL"},  // 1121
    {"Reset", "Reset"},  // 1122
    {"Replace", "Replace"},  // 1123
    {"Continue Measurement", "Continue Measurement"},  // 1124
    {"Continue App", "Continue App"},  // 1125
    {"Got It", "Got It"},  // 1126
    {"Keep", "Keep"},  // 1127
    {"Buffer Size Limit", "Buffer Size Limit"},  // 1128
    {"Callback Mode 1", "Callback Mode 1"},  // 1129
    {"Report any ASIO Reset", "Report any ASIO Reset"},  // 1130
    {"Allow direct edit", "Allow direct edit"},  // 1131
    {"Describe the relevant location of immission. If two locations", "Describe the relevant location of immission. If two locations"},  // 1132
    {"exist, then describe the relevant location for A-Weighting here", "exist, then describe the relevant location for A-Weighting here"},  // 1133
    {"Describe the relevant location for the C-weighted SPL", "Describe the relevant location for the C-weighted SPL"},  // 1134
    {"measurement here.", "measurement here."},  // 1135
    {"Describe the relevant location for the unweighted SPL", "Describe the relevant location for the unweighted SPL"},  // 1136
    {"measurement here.", "measurement here."},  // 1137
    {"Invalid setting for input or output channel", "Invalid setting for input or output channel"},  // 1138
    {"No internal pink noise", "No internal pink noise"},  // 1139
    {"Use 96kSamples/s", "Use 96kSamples/s"},  // 1140
    {"ASIO device &s prefers &d kSamples/s", "ASIO device &s prefers &d kSamples/s"},  // 1141
    {"Device Samplerate", "Device Samplerate"},  // 1142
    {"Skip Check", "Skip Check"},  // 1143
    {"%ds Remaining", "%ds Remaining"},  // 1144
    {"10 Minutes", "10 Minutes"},  // 1145
    {"15 Minutes", "15 Minutes"},  // 1146
    {"20 Minutes", "20 Minutes"},  // 1147
    {"30 Minutes", "30 Minutes"},  // 1148
    {"Same weighting as Leq", "Same weighting as Leq"},  // 1149
    {"Weighting Short Time LEQ", "Weighting Short Time LEQ"},  // 1150
    {"Warning Short Time LEQ (dB)", "Warning Short Time LEQ (dB)"},  // 1151
    {"Maximum Short Time LEQ (dB)", "Maximum Short Time LEQ (dB)"},  // 1152
    {"Measurement definition", "Measurement definition"},  // 1153
    {"Edit measurement definition", "Edit measurement definition"},  // 1154
    {"Blank display", "Blank display"},  // 1155
    {"Import", "Import"},  // 1156
    {"This measurement definition is older than %d years", "This measurement definition is older than %d years"},  // 1157
    {"Start import", "Start import"},  // 1158
    {"Change file name", "Change file name"},  // 1159
    {"Measure according DIN 15905-5", "Measure according DIN 15905-5"},  // 1160
    {"Select by I/O Device used", "Select by I/O Device used"},  // 1161
    {"There is information about the device used available", "There is information about the device used available"},  // 1162
    {"I/O used %s", "I/O used %s"},  // 1163
    {"List contains only entries created using %s", "List contains only entries created using %s"},  // 1164
    {"List all", "List all"},  // 1165
    {"List only entries with no device information available", "List only entries with no device information available"},  // 1166
    {"Copy", "Copy"},  // 1167
    {"Input level too low. Please check audio chain", "Input level too low. Please check audio chain"},  // 1168
    {"Back to list", "Back to list"},  // 1169
    {"Previous measurements were created with intern noise source,but there is no audio output currently available", "Previous measurements were created with intern noise source,but there is no audio output currently available"},  // 1170
    {"Show logo on idle", "Show logo on idle"},  // 1171
    {"Exceed limit -> Flashing", "Exceed limit -> Flashing"},  // 1172
    {"Dark colors", "Dark colors"},  // 1173
    {"Sunny apperance", "Sunny apperance"},  // 1174
    {"Maximize", "Maximize"},  // 1175
    {"Hide Menue bar", "Hide Menue bar"},  // 1176
    {"The current input setting is mono. Therefore it will not \r\nsupport the dual mic configuration currently active.\r\n\r\n Please change the input setting.", "The current input setting is mono. Therefore it will not \r\nsupport the dual mic configuration currently active.\r\n\r\n Please change the input setting."},  // 1177
    {"Leave Auralon", "Leave Auralon"},  // 1178
    {"Show menu bar", "Show menu bar"},  // 1179
    {"Clock (HH:MM:SS)", "Clock (HH:MM:SS)"},  // 1180
    {"Show current date and time", "Show current date and time"},  // 1181
    {"Clock (HH:MM)", "Clock (HH:MM)"},  // 1182
    {"AC Supply Misssing", "AC Supply Misssing"},  // 1183
    {"In order to ensure continous operation, please apply AC power supply", "In order to ensure continous operation, please apply AC power supply"},  // 1184
    {"BATTERY POWER LOW !!", "BATTERY POWER LOW !!"},  // 1185
    {"Value Display Bold", "Value Display Bold"},  // 1186
    {"Input volume setting differs from previous previous", "Input volume setting differs from previous previous"},  // 1187
    {"Previous data will be cleared", "Previous data will be cleared"},  // 1188
    {"Volume of pink noise differs from previous measurement", "Volume of pink noise differs from previous measurement"},  // 1189
    {"External signal source, duration %s", "External signal source, duration %s"},  // 1190
    {"Internal noise source used, duration %s", "Internal noise source used, duration %s"},  // 1191
    {"Reference SPL", "Reference SPL"},  // 1192
    {"Deviation from calibration", "Deviation from calibration"},  // 1193
    {"Use SSL", "Use SSL"},  // 1194
    {"Certificate", "Certificate"},  // 1195
    {"Select Certificate", "Select Certificate"},  // 1196
    {"Manage Certificate", "Manage Certificate"},  // 1197
    {"Passwort of Certificate", "Passwort of Certificate"},  // 1198
    {"Difference to last", "Difference to last"},  // 1199
    {"Click here to select certificate file", "Click here to select certificate file"},  // 1200
    {"Time server &s not available", "Time server &s not available"},  // 1201
    {"Time stamp of time server %s", "Time stamp of time server %s"},  // 1202
    {"Current system time stamp", "Current system time stamp"},  // 1203
    {"Time stamp", "Time stamp"},  // 1204
    {"Check web time", "Check web time"},  // 1205
    {"At start of Auralon", "At start of Auralon"},  // 1206
    {"At start of measurement", "At start of measurement"},  // 1207
    {"At end of measurement", "At end of measurement"},  // 1208
    {"Host address", "Host address"},  // 1209
    {"Web time (%s) differs from PC Time by %d seconds", "Web time (%s) differs from PC Time by %d seconds"},  // 1210
    {"The web time stamp (%s) matches the Pc time value", "The web time stamp (%s) matches the Pc time value"},  // 1211
    {"Check", "Check"},  // 1212
    {"Direct print last protocol", "Direct print last protocol"},  // 1213
    {"Direct print", "Direct print"},  // 1214
    {"Color controlled by preview", "Color controlled by preview"},  // 1215
    {"This is your last change to perform the function check or to enter hints for this measurement.", "This is your last change to perform the function check or to enter hints for this measurement."},  // 1216
};

}  // namespace texts::detail
