// The program's text table: one row per text id, {German, English}, indexed by id 0 .. 1221.
// Rows of ids the program does not use are null. Texts are UTF-8 and stay exactly as worded, typos
// included; line breaks are CR LF as the program shows them; %s and %d are filled by the caller.

#include "texts/text_table.h"

namespace texts::detail {

const TextRow kTextRows[kTextCount] = {
    {" linker Eingang", "Left Channel"},  // 0
    {" rechter Eingang", "Right Channel"},  // 1
    {"Input Channel (Mic): ", "Input Channel (Mic): "},  // 2
    {"Keine Soundkarte ausgewählt. Bitte im Menü Einstellung auswählen.", "No audio device selected. Please select a device in Settings -> Audio Device."},  // 3
    {", Eingang (Mic): ", ", Input Channel (Mic): "},  // 4
    {", Input Channel (Ref): ", ", Input Channel (Ref): "},  // 5
    {"AUDIO INPUT GESTOPPT!", "AUDIO I/O NOT RUNNING!"},  // 6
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
    {"Schließen", "Close"},  // 19
    {"Audioeinstellung", "Audio Device Setup"},  // 20
    {"Rosa Rauschen", "Pink Noise"},  // 21
    {"Current Period", "Current Period"},  // 22
    {"Current Measurement", "Current Measurement"},  // 23
    {"I/O Treiber wird angehalten", "Stopping Audio Device"},  // 24
    {"I/O Treiber gestoppt", "Audio Device stopped"},  // 25
    {"The clock of the PC has been changed, ", "The clock of the PC has been changed, "},  // 26
    {"the software will terminate now.", "the software will terminate now."},  // 27
    {"Es wurde noch keine gültige Kalibrierung durchgeführt", "No vaild Calibration Data found, "},  // 28
    {"please perform a calibration before the measurement.", "please perform a calibration before the measurement."},  // 29
    {"Last calibration performed ", "Last calibration performed "},  // 30
    {" at ", " at "},  // 31
    {"Please repeat the calibration process.", "Please repeat the calibration process."},  // 32
    {"Die Datei: ", "The file: "},  // 33
    {"ist bereits vorhanden.", " still exists."},  // 34
    {"Soll Sie überschrieben werden?", "Do you want to replace it?"},  // 35
    {"Existing File Name", "Existing File Name"},  // 36
    {"RVReport_", "RVReport_"},  // 37
    {"Speicherort für die Messung", "Save the report at"},  // 38
    {"Auralon Report|*.rvm", "Auralon Report|*.rvm"},  // 39
    {": Start der Messung", ": Start "},  // 40
    {"Measuring, started: ", "Measuring, started: "},  // 41
    {"Links: Messung (M), Rechts: Referenz (R)", "Left: Measurement (M), Right: Reference (R)"},  // 42
    {"Links: Referenz (R), Rechts: Messung (M)", "Left: Reference (R), Right: Measurement (M)"},  // 43
    {"Linker Eingang", "Left input channel"},  // 44
    {"Rechter Eingang", "Right input channel"},  // 45
    {"Das gewählte ASIOInterface kann nicht geöffnet werden", "Unable to access the selected ASIO device."},  // 46
    {"Es wurde der Wavetreiber mit der Standardsoundkarte eingestellt.", "Reset to the windows default audio setting."},  // 47
    {"Keine Soundkarte gefunden", "No valid audio device found"},  // 48
    {"Auralon Soundkartenauswahl", "Select the Audio Device"},  // 49
    {"Das ASIO Gerät: ", "Unable to access the ASIO device: "},  // 50
    {"kann nicht geöffnet werden.", ""},  // 51
    {"ASIO Treiberstart", "Start of the ASIO Device"},  // 52
    {"Fehler beim Starten des gewählten ASIO Treibers!", "Unable to start the ASIO Device"},  // 53
    {"Es wird auf den Standard-Wave-Treiber umgeschaltet.", "Reset to the windows default audio setting."},  // 54
    {"ASIO Startproblem", "ASIO Device Start Failed"},  // 55
    {"ASIO Treiber kann nicht gestartet werden", "Unable to start the selected ASIO Device"},  // 56
    {"Bitte überprüfen Sie die Auswahl unter: ", "Please check your settings at: "},  // 57
    {"Einstellungen -> Soundkarte wählen.", "Settings -> Audio Device."},  // 58
    {"ASIO Treiberproblem", "ASIO Device Trouble"},  // 59
    {"Current", "Current"},  // 60
    {"Nächstes Intervall: ", "Next Period: "},  // 61
    {"Messung wirklich beenden?", "Sure to stop the Measurement?"},  // 62
    {"Sicherheitsabfrage", "Security Check"},  // 63
    {": Ende der Messung", ": End of Measurement"},  // 64
    {"According to DIN 15905-5 you need to repeat the calibration process after finishing the measurement.", "According to DIN 15905-5 you need to repeat the calibration process after finishing the measurement."},  // 65
    {"Funktionsprüfung nach der Messung", "Repeat Calibration after Measurement"},  // 66
    {"Start Calibration Process Now?", "Start Calibration Process Now?"},  // 67
    {"Repeat Calibration after Measurement", "Repeat Calibration after Measurement"},  // 68
    {"Es werden noch Hinweise bearbeitet.", "The editor for the hints is still open."},  // 69
    {"Sollen die Änderungen gespeichert werden?", "Would you like to save the changes?"},  // 70
    {"Hint Edit Window Still Open", "Hint Edit Window Still Open"},  // 71
    {"Restored", "Restored"},  // 72
    {"Messung läuft, Start: ", "Measuring, Started: "},  // 73
    {", Nächstes Intervall: ", ", Next Period: "},  // 74
    {"Measuring, Started: ", "Measuring, Started: "},  // 75
    {"Es läuft noch eine Messung.", "You're still measuring."},  // 76
    {"Diese muss vor dem Verlassen beendet werden.", "You need to stop the measurement first."},  // 77
    {"!MESSUNG LÄUFT NOCH!", "!STILL MEASURING!"},  // 78
    {"Sure to Exit?", "Sure to Exit?"},  // 79
    {"Auralon wirklich beenden", "Auralon"},  // 80
    {"AUDIOEINSTELLUNG", "AUDIO DEVICE SETTINGS"},  // 81
    {"The current audio-device settings are not valid.\r\nSelect a valid input channel for the measurement before starting the measurement.\r\nTo edit the current Audio Device Settings use the AUDIO DEVICE entry in the SETTINGS menu.", "The current audio-device settings are not valid.\r\nSelect a valid input channel for the measurement before starting the measurement.\r\nTo edit the current Audio Device Settings use the AUDIO DEVICE entry in the SETTINGS menu."},  // 82
    {"KORREKTURFAKTOREN ERMITTELN", "SET CORRECTION DATA"},  // 83
    {"You need to set the correction data befor you start the measurement.\r\nUse the tool CORRECTION DATA in the SETTINGS menu.", "You need to set the correction data befor you start the measurement.\r\nUse the tool CORRECTION DATA in the SETTINGS menu."},  // 84
    {"PEGELKALIBRIERUNG", "SPL CALIBRATION"},  // 85
    {"No valid calibration data found for the current audio device setting. Please calibrate the mic(s) first. \r\nUse CALIBRATE SPL in the SETTINGS menu.", "No valid calibration data found for the current audio device setting. Please calibrate the mic(s) first. \r\nUse CALIBRATE SPL in the SETTINGS menu."},  // 86
    {"Vaild correction data found.\r\n\r\nReset correction data?", "Vaild correction data found.\r\n\r\nReset correction data?"},  // 87
    {"Edit Correction Data", "Edit Correction Data"},  // 88
    {"dB(FS) at the input of the A/D converter", "dB(FS) at the input of the A/D converter"},  // 89
    {"Value displayed at the lower left", "Value displayed at the lower left"},  // 90
    {"Value displayed at the lower right", "Value displayed at the lower right"},  // 91
    {"Anzeige ändern", "CHANGE DISPLAY"},  // 92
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
    {"Neue Kalibrierung", "SPL Calibration Needed"},  // 104
    {"Die Werte der Kalibrierung sind ungültig.", "The current SPL Calibration is not valid."},  // 105
    {"Führen Sie umgehend eine Kalibrierung durch.", "Please calibrate your mic(s) now."},  // 106
    {"Invalid SPL Calibration Data.", "Invalid SPL Calibration Data."},  // 107
    {"Please set the Correction Data now", "Please set the Correction Data now"},  // 108
    {"No file assigned", "No file assigned"},  // 109
    {"File: ", "File: "},  // 110
    {"not find", "not find"},  // 111
    {"Report Print Out", "Report Print Out"},  // 112
    {"Night", "Night"},  // 113
    {"Day", "Day"},  // 114
    {"Korrekturfaktor MIC ", "Correction Data Peak: "},  // 115
    {"Korrekturfaktor MIA ", "Correction Data LEQ: "},  // 116
    {" max: ", " max: "},  // 117
    {"at: ", "at: "},  // 118
    {" , ", " , "},  // 119
    {"Keine Anzeige", "No Display Selected"},  // 120
    {"(Raster)", "(Fixed)"},  // 121
    {"(Gleitend)", "(Moving)"},  // 122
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
    {"Vorgaben", "Selected Configuration"},  // 161
    {"This is the only possibiltiy to perform the calibration after the measurement\r\nAre you sure not to perform the calibration?", "This is the only possibiltiy to perform the calibration after the measurement\r\nAre you sure not to perform the calibration?"},  // 162
    {"Oberes Limit: ", "Limit: "},  // 163
    {"Warnschwelle: ", "Threshold of warning: "},  // 164
    {"Letzte Kalibrierung: ", "Last calibraton: "},  // 165
    {"Durchgeführt mit: ", "using: "},  // 166
    {" (ASIO)", " (ASIO)"},  // 167
    {", left input channel", ", left input channel"},  // 168
    {", right input channel", ", right input channel"},  // 169
    {"Noch keine gültige Kalibrierung durchgeführt", "No valid SPL Calibration found."},  // 170
    {"Kalibrierung Referenzmikro: ", "Reference Mic Calibrated: "},  // 171
    {"(Kopiert von: ", "(Copied from file: "},  // 172
    {"Bestimmung der Korrekturfaktoren", "Correction Data "},  // 173
    {"Korrekturfaktoren wurden noch nicht ermittelt.", "No vaild Correction Data found."},  // 174
    {"Aktuelle Parameter", "Current Settings"},  // 175
    {"Der rechnerische Maximalpegel liegt bei ", "The input can handle a max SPL of "},  // 176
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
    {"Eine neue Kalibrierung ist nötig", "You need to calibrate the mic(s) again"},  // 192
    {"Mikrofone kalibrieren. Letzte Kalibrierung: ", "Found valid calibration data: "},  // 193
    {"Messmikrofon kalibrieren. Letzte Kalibrierung: ", "Valid calibration data for the measurement mic: "},  // 194
    {"Noch keine Korrekturfaktoren ermittelt", "No valid correction data found"},  // 195
    {"Bitte kalibrieren Sie zuerst die Mikrofone", "Please calibrate both mics first"},  // 196
    {"Bitte kalibrieren Sie zuerst das Messmikrofon", "Please calibrate the measurement mic first"},  // 197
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
    {"Beenden", "Exit"},  // 208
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
    {"Daten eingeben / Ändern", "Enter / Edit Description"},  // 222
    {"Edit Hints", "Edit Hints"},  // 223
    {"Measure", "Measure"},  // 224
    {"Messung starten", "Start Measurement"},  // 225
    {"Unzureichender Maximalpegel", "Insufficent Headroom"},  // 226
    {"End Measurement", "End Measurement"},  // 227
    {"Protokoll", "Report"},  // 228
    {"Protokoll anzeigen", "Show Report"},  // 229
    {"Gespeichertes Protokoll drucken", "Print Report from File"},  // 230
    {"Protokoll der letzten Messung drucken", "Print Report of the last measurement"},  // 231
    {"Restore the report of a crashed Measurement", "Restore the report of a crashed Measurement"},  // 232
    {"Info", "Info"},  // 233
    {"Aktuelle Parameter", "Current Settings"},  // 234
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
    {"Anzeigebereich", "Vertical display range"},  // 249
    {"Obergrenze", "Max SPL for display"},  // 250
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
    {"Es sind bereits Korrekturfaktoren vorhanden\r\n\r\nSollen diese gelöscht werden?", "Valid Correction Data Found.\r\n\r\nClear Correction Values and Data?"},  // 266
    {"Audio Input Channel currently used. Use SETTINGS -> AUDIO DEVICE to change.", "Audio Input Channel currently used. Use SETTINGS -> AUDIO DEVICE to change."},  // 267
    {"Cancel Measurement", "Cancel Measurement"},  // 268
    {"Perform Calibration", "Perform Calibration"},  // 269
    {"Trotzdem messen", "Start Measurement"},  // 270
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
    {"Protokoll laden", "Load from file"},  // 287
    {"Als CSV Textdatei exportieren", "Export to csv or text"},  // 288
    {"Protokoll drucken", "Print report"},  // 289
    {"Close this window", "Close this window"},  // 290
    {"Anzeige", "Display"},  // 291
    {"Offizielles Protokoll", "Report"},  // 292
    {"Einzelwerte", "Single values"},  // 293
    {"Grafik", "Graphic"},  // 294
    {"Optionen", "Options"},  // 295
    {"Traces", "Traces"},  // 296
    {"Values", "Values"},  // 297
    {"ALLES", "FULL"},  // 298
    {"Solid Range Marker", "Solid Range Marker"},  // 299
    {"Locate the location with the highest SPL (Ref-Mic)", "Locate the location with the highest SPL (Ref-Mic)"},  // 300
    {"Highest Peak Value of the current Measurement", "Highest Peak Value of the current Measurement"},  // 301
    {"Date:", "Date:"},  // 302
    {"Zeitpunkt:", "Time:"},  // 303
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
    {"Messvorschrift wählen", "Select Measurement Parameters and Limits"},  // 356
    {"No decimal places", "No decimal places"},  // 357
    {"One decimal place", "One decimal place"},  // 358
    {"Two decimal places", "Two decimal places"},  // 359
    {"Web - Server Information", "Web - Server Information"},  // 360
    {"My IP - Address:", "My IP - Address:"},  // 361
    {"My IP - Addresses:", "My IP - Addresses:"},  // 362
    {"WEB - SERVER DISABLED\r\n\r\nUse Settings -> Options -> Communication\r\nto enable the web - server.", "WEB - SERVER DISABLED\r\n\r\nUse Settings -> Options -> Communication\r\nto enable the web - server."},  // 363
    {"Clients currently connected: ", "Clients currently connected: "},  // 364
    {nullptr, nullptr},  // 365
    {"Sonstiges", "Options"},  // 366
    {"Aufzeichnung", "Logging"},  // 367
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
    {"Grenzwerte", "Limits"},  // 402
    {"Abbruch", "Cancel"},  // 403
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
    {"Ende", "End"},  // 426
    {"Anwenden", "Apply"},  // 427
    {"Display", "Display"},  // 428
    {"Draw Frames", "Draw Frames"},  // 429
    {"Kalibrierung", "Calibration"},  // 430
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
    {"Optische Info", "Visual Indication"},  // 458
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
    {"Mikrofonkonfiguration", "Mic Configuration"},  // 479
    {"Anordnung der Aussteuerungsanzeigen", "Assignment of the VU Meter"},  // 480
    {"Ein Messmikrofon", "One Microphone"},  // 481
    {"Ein Messmikrofon und ein Referenzmikrofon", "One Mic for Measurement and one for Reference"},  // 482
    {"Nach Funktion: Messung links, Referenz rechts", "VU - Left: Measurement, VU - Right: Reference"},  // 483
    {"Nach Funktion: Referenz links, Messung rechts", "VU - Left: Reference, VU - Right: Measurement"},  // 484
    {"Nach Eingangskanalzuordnung", "According to Input Assignment"},  // 485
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
    {"Kalibrierung Messmikrofon", "Calibration of the measurement-mic"},  // 516
    {"Kalibrierung Referenzmikrofon", "Calibration of the reference-mic"},  // 517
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
    {"Akustikkalibrator / Pistophon (DIN15905-5)", "Acustic - calibrator / Pistophon (DIN15905-5)"},  // 546
    {"Vergleichsmessung mit Schallpegelmesser", "Comparisation with the reading of a SPL-Meter"},  // 547
    {"Which mic do you want to calibrate?", "Which mic do you want to calibrate?"},  // 548
    {"Calibrate the measurement-mic (M) only", "Calibrate the measurement-mic (M) only"},  // 549
    {"Calibrate both mics (M + R)", "Calibrate both mics (M + R)"},  // 550
    {"Calibrate the reference-mic (R) only", "Calibrate the reference-mic (R) only"},  // 551
    {"Desription and serial-number of the calibrator used.", "Desription and serial-number of the calibrator used."},  // 552
    {"Please enter the nominal level of the calibrator:", "Please enter the nominal level of the calibrator:"},  // 553
    {"Finish your input by clicking on NEXT", "Finish your input by clicking on NEXT"},  // 554
    {"from the calibration obtained %s.\r\n\r\nClick on CANCEL to discard this verfication,\r\nto repeat the verification, click on AGAIN,\r\nor click on NEXT to use the verification.", "from the calibration obtained %s.\r\n\r\nClick on CANCEL to discard this verfication,\r\nto repeat the verification, click on AGAIN,\r\nor click on NEXT to use the verification."},  // 555
    {"Information zur Funktionsprüfung", "Verification result"},  // 556
    {"The verification yields a difference of ", "The verification yields a difference of "},  // 557
    {"does not reach the upper level limit of %sdB.", "does not reach the upper level limit of %sdB."},  // 558
    {"Maximalpegel zu niedrig", "Maximum Level not reached"},  // 559
    {"The calculated maximum level of %s dB", "The calculated maximum level of %s dB"},  // 560
    {"Kalibrierung starten", "Start Calibration"},  // 561
    {"Weiter", "Next"},  // 562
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
    {"ab:", "starting at:"},  // 575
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
    {"Immissionsort: ", "Location of immision: "},  // 591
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
    {"Beschreibung des Immissionsortes (lautester Punkt)", "Describe the location relevant for immission (loudest location)"},  // 619
    {"Place the reference-mic (R) at this location", "Place the reference-mic (R) at this location"},  // 620
    {"during the measurement of the correction values.", "during the measurement of the correction values."},  // 621
    {"Hint: The first line must contain at least six characters.", "Hint: The first line must contain at least six characters."},  // 622
    {"Describe your calculation methode", "Describe your calculation methode"},  // 623
    {"Lcpeak correction value:", "Lcpeak correction value:"},  // 624
    {"LEQ correction value:", "LEQ correction value:"},  // 625
    {"Click on NEXT to finish your input", "Click on NEXT to finish your input"},  // 626
    {"Beschreibung des Ersatzimmissionsortes (Messposition)", "Describe the position of the measurement-mic"},  // 627
    {"An dieser Stelle befindet sich das Messmikrofon (M) während der", "used during the show."},  // 628
    {"Durchführung der Messung.", ""},  // 629
    {"Measurement at the final Position of the Measurement-Mic", "Measurement at the final Position of the Measurement-Mic"},  // 630
    {"Place the measurement-mic at the location used for the measurement", "Place the measurement-mic at the location used for the measurement"},  // 631
    {"during the show. Please take care of safe and stable fastening.", "during the show. Please take care of safe and stable fastening."},  // 632
    {"Make sure to replay the pink-noise with the same level", "Make sure to replay the pink-noise with the same level"},  // 633
    {"as used during the measurement at the location of immission.", "as used during the measurement at the location of immission."},  // 634
    {"Select Determination Methode", "Select Determination Methode"},  // 635
    {"Daten Immissionsort", "Place of relevant immission"},  // 636
    {"First measurement location of immision", "First measurement location of immision"},  // 637
    {"Daten Ersatzimmissionsort", "Location of measurement"},  // 638
    {"Measurement final place", "Measurement final place"},  // 639
    {"Calculation and values", "Calculation and values"},  // 640
    {"Info about the measurement ", "Info about the measurement "},  // 641
    {"Verify results", "Verify results"},  // 642
    {"Measurement using two mics", "Measurement using two mics"},  // 643
    {"Select the file", "Select the file"},  // 644
    {"Event", "Event"},  // 645
    {"Name of the event", "Name of the event"},  // 646
    {"Organizer", "Organizer"},  // 647
    {"Veranstaltungsort", "Location"},  // 648
    {"Street", "Street"},  // 649
    {"Postal-code / City", "Postal-code / City"},  // 650
    {"Start and end of the event", "Start and end of the event"},  // 651
    {"Description of the event (shedule)", "Description of the event (shedule)"},  // 652
    {"PA System and Operator", "PA System and Operator"},  // 653
    {"Measuring company", "Measuring company"},  // 654
    {"Verfasser des Protokolls", "Signatory of the report"},  // 655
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
    {"Daten für das Messprotokoll", "Enter the Data for the Report"},  // 668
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
    {"Zeit", "Time"},  // 681
    {"Übersteuerung", "Clipping"},  // 682
    {"Zeitpunkt suchen", "Look for timestamp"},  // 683
    {"Search", "Search"},  // 684
    {"CSV-Export Einstellungen", "Settings CSV Export"},  // 685
    {"Trennzeichen für die Daten", "Value Separator"},  // 686
    {"Exportieren", "Start Export"},  // 687
    {"Dezimaltrenner", "Decimalseparator"},  // 688
    {"Beschriftung als erste Zeile exportieren", "First row contains labels"},  // 689
    {"Select values for export", "Select values for export"},  // 690
    {"Target file", "Target file"},  // 691
    {"Punkt (.)", "Dot (.)"},  // 692
    {"Komma (,)", "Comma (,)"},  // 693
    {"Dateiname auswählen", "Set file name for export"},  // 694
    {"Semikolon (;)", "Semicolon (;)"},  // 695
    {"Tabulator", "Tabulator"},  // 696
    {"Leerzeichen", "Space"},  // 697
    {"Print", "Print"},  // 698
    {"Parameter für den Ausdruck", "Print Settings"},  // 699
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
    {"Die ASIO Soundkarte nutzt ein Samplerate von ", "The selected ASIO I/O device uses a samplingrate of "},  // 712
    {"Samples/sek", "samples/s"},  // 713
    {"Auralon kann nur mit einer Samplerate von 48000 Samples/s korrekt arbeiten", "Auralon supports a samplingrate of 48000 samples/s only."},  // 714
    {"ASIO-Audio:", "ASIO-Audio:"},  // 715
    {"LEQ der gesamten Messung", "LEQ of the whole measurement"},  // 716
    {"minutes", "minutes"},  // 717
    {"Keine gültigen Daten", "no valid data"},  // 718
    {"Angaben zu Veranstaltung", "Data of the event"},  // 719
    {"Date of the event", "Date of the event"},  // 720
    {"Start and end", "Start and end"},  // 721
    {"Angaben zur Messung", "Data of the measurement"},  // 722
    {"Beginn der Messung", "Measurement started"},  // 723
    {"Measurement ended", "Measurement ended"},  // 724
    {"Immissionsort", "Relevant location of immission"},  // 725
    {"Ersatzimmissionsort (Messpunkt)", "Location of measurement"},  // 726
    {"Correction copied from", "Correction copied from"},  // 727
    {"Korrekturfaktoren", "Correction factors"},  // 728
    {"The correction factors KA and KC had be calculated using this calculation:", "The correction factors KA and KC had be calculated using this calculation:"},  // 729
    {"The factors were determined by comparing measurements.", "The factors were determined by comparing measurements."},  // 730
    {"No correction factors had been used. The measurement had been taken at the location of relevant immission.", "No correction factors had been used. The measurement had been taken at the location of relevant immission."},  // 731
    {"Die Korrekturfaktoren wurden durch gleichzeitige Messung mit zwei Mikrofonen ermittelt. Das Mikrofon am Immissionsort wurde am %s um %s kalibriert.", "The factors had been determined on %s at %s using two microphones. The calibration of the mic used at the relevant location of immission had taken place on %s at %s."},  // 732
    {"A calibrator had been used for calibration.", "A calibrator had been used for calibration."},  // 733
    {"Calibration had been done using comparisation of SPL values", "Calibration had been done using comparisation of SPL values"},  // 734
    {"Gerätedetails", "Details of the calibration device"},  // 735
    {"Kalibrierung", "Calibration"},  // 736
    {"On: %s at: %s", "On: %s at: %s"},  // 737
    {"Calibration after the measurement", "Calibration after the measurement"},  // 738
    {"Nicht durchgeführt", "Not done"},  // 739
    {"Difference of both calibrations", "Difference of both calibrations"},  // 740
    {"Begrenzung des Spitzenpegels", "Peak - Limiting"},  // 741
    {"Verwendete Software", "Software used"},  // 742
    {"Audio device used", "Audio device used"},  // 743
    {"Rechnerischer Maximalpegel", "Max peak level before clipping"},  // 744
    {"Information", "Information"},  // 745
    {"Ergebniszusammenfassung", "Summary of results"},  // 746
    {"Zulässiger Pegel %s", "Benchmark (%s Rating level)"},  // 747
    {"Kind of measurement used", "Kind of measurement used"},  // 748
    {"Personal PA / FoH", "Crew PA / FoH"},  // 749
    {"PA system & position", "PA system & position"},  // 750
    {"Rating level measured", "Rating level measured"},  // 751
    {"%s measured", "%s measured"},  // 752
    {"Zulässiger Pegel", "Benchmark"},  // 753
    {"Max LCpeak value", "Max LCpeak value"},  // 754
    {"Max LApeak value", "Max LApeak value"},  // 755
    {"Max Lpeak value", "Max Lpeak value"},  // 756
    {"Gemessener Spitzenwert", "Peak measured:"},  // 757
    {"Correction factor KC (used for peak)", "Correction factor KC (used for peak)"},  // 758
    {"Correction factor KA (used for Leq)", "Correction factor KA (used for Leq)"},  // 759
    {"Base / foundation / Regulation", "Base / foundation / Regulation"},  // 760
    {"Duration [hh:mm:ss]", "Duration [hh:mm:ss]"},  // 761
    {"Start [hh:mm:ss]", "Start [hh:mm:ss]"},  // 762
    {"End [hh:mm:ss]", "End [hh:mm:ss]"},  // 763
    {"Übersteuerungen", "Clipping"},  // 764
    {"Bemerkung", "Remark"},  // 765
    {"* Die aktuelle Länge des Intervalls weicht um den angegebenen Prozentsatz von der theoretischen Intervalllänge ab.", "* The data-size of the interval deviates  from the size calculated by the percentage shown."},  // 766
    {"Ort, Datum, Unterschrift", "Place, date, signature"},  // 767
    {"Messprotokoll", "Measurement Log"},  // 768
    {"zur Schallpegelmessung", "for SPL logging"},  // 769
    {"zur Schallpegelmessung gemäß DIN15905-5", "for SPL logging according to DIN"},  // 770
    {"Seite: ", "Page: "},  // 771
    {"Datei: ", "File: "},  // 772
    {"ID      Time(End)", "ID      Time(End)"},  // 773
    {"Datum", "Date"},  // 774
    {"No correction factors had been used.", "No correction factors had been used."},  // 775
    {"The measurement had been taken at the location of relevant immission.", "The measurement had been taken at the location of relevant immission."},  // 776
    {"The factors had been determined using two microphones", "The factors had been determined using two microphones"},  // 777
    {"on %s at %s. The calibration of the mic used at the", "on %s at %s. The calibration of the mic used at the"},  // 778
    {"relevant location of immission had taken place on %s at %s.", "relevant location of immission had taken place on %s at %s."},  // 779
    {"Language used to print the measurement log", "Language used to print the measurement log"},  // 780
    {"Max %s of the measurement", "Max %s of the measurement"},  // 781
    {"Die Datei: %s ist bereits vorhanden.\r\n\r\nSoll sie überschrieben werden?", "The file %s still exists.\r\n\r\nDo you want to overwrite the file?"},  // 782
    {"Auralon has updated the file\r\n%s\r\nduring the loading process.\r\nClick YES to save the modified version of the file.\r\nThe modified file will no longer open with older versions of Auralon!", "Auralon has updated the file\r\n%s\r\nduring the loading process.\r\nClick YES to save the modified version of the file.\r\nThe modified file will no longer open with older versions of Auralon!"},  // 783
    {"Ungültige Dateiversion\r\n\r\nDaten zurücksetzen?", "Invalid file information found.\r\n\r\nReset (Clear) all data?"},  // 784
    {"\r\n\r\nThe use of positive correction-factors will increase the\r\ninfluence of enviromental noise in the measurement.\r\n\r\nCANCEL:  Exit the calculation of correction factors\r\nREPEAT:  Change the measurement location and try again\r\nIGNORE:  Still use the current correction factors", "\r\n\r\nThe use of positive correction-factors will increase the\r\ninfluence of enviromental noise in the measurement.\r\n\r\nCANCEL:  Exit the calculation of correction factors\r\nREPEAT:  Change the measurement location and try again\r\nIGNORE:  Still use the current correction factors"},  // 785
    {"Correction Factor is Positive!", "Correction Factor is Positive!"},  // 786
    {"Click on NEXT to continue.", "Click on NEXT to continue."},  // 787
    {"It's fine to stop the pink noise now", "It's fine to stop the pink noise now"},  // 788
    {"Keine sinnvollen Audiodaten", "No valid audio data"},  // 789
    {"Korrekturfaktoren bestimmen", "Determine the Correction Factors"},  // 790
    {"ASIO Format %s wird nicht unterstützt.", "Auralon does not support the ASIO setting %s."},  // 791
    {"Auralon ASIO Audio", "Auralon ASIO Audiohandler"},  // 792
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
    {"Wiederherstellung abbrechen", "Cancel Restore"},  // 810
    {"The measurement log has been restored and has been stored\r\nusing the file-name\r\n\r\n%s", "The measurement log has been restored and has been stored\r\nusing the file-name\r\n\r\n%s"},  // 811
    {"Auralon - Restore Log", "Auralon - Restore Log"},  // 812
    {"Restore Backup", "Restore Backup"},  // 813
    {"Cancel Restore", "Cancel Restore"},  // 814
    {"Letzte Aufzeichnung: ", "Last valid data: "},  // 815
    {"Keine Daten zur Wiederherstellung gefunden", "No valid data found"},  // 816
    {"Bitte ein Backverzeichnis auswählen", "Please select a backup folder"},  // 817
    {"Parallel measurement using two microphones", "Parallel measurement using two microphones"},  // 818
    {"Nur zur Information", "Information purpose only"},  // 819
    {"Grenzwert", "Limit"},  // 820
    {"Grenzwerte", "Limits"},  // 821
    {"Maximalwert der Messung", "Maximum value"},  // 822
    {"der ganzen Messung", "of the whole measurement"},  // 823
    {"Zur Information", "For Information only"},  // 824
    {"Verifizieren Sie die Anwendbarkeit der Vorgaben für Ihren Anwendungsfall", "Verify the applicability of this requirements for your application."},  // 825
    {"Eigene Vorgabe", "User defined setting"},  // 826
    {"Choose Measurement Parameters", "Choose Measurement Parameters"},  // 827
    {"Edit User-Defined Settings", "Edit User-Defined Settings"},  // 828
    {"Information", "Information"},  // 829
    {"Automatischer Start", "Auto-Start"},  // 830
    {"Informative Messwerte", "Informative readings"},  // 831
    {"Verwendete Korrekturfaktoren", "Correction factors"},  // 832
    {"Filename", "Filename"},  // 833
    {"Description", "Description"},  // 834
    {"Zeit (Ende)", "Time (End)"},  // 835
    {"*** ENDE DER AUFLISTUNG ***", "*** END OF LIST ***"},  // 836
    {nullptr, nullptr},  // 837
    {"Start des web-Servers am Port %s fehlgeschlagen\r\n\r\nBitte ändern Sie den Port", "Failed to start the web-server on port %s\r\nPlease change the port setting."},  // 838
    {"Problem mit Web-Server", "Failed to Start Web - Server"},  // 839
    {"Auralon User Preset|*.lup", "Auralon User Preset|*.lup"},  // 840
    {"File", "File"},  // 841
    {"Load", "Load"},  // 842
    {"Speichern", "Save"},  // 843
    {"Auralon Default|*.rvl", "Auralon Default|*.rvl"},  // 844
    {"Vorgaben laden", "Load Preset"},  // 845
    {"Benutzerpreset: ", "User preset: "},  // 846
    {"Vorgaben speichern", "Save Preset"},  // 847
    {"Hinweis: Die Werte stellen die im Intervall aufgetretenen Maximalwerte dar", "Note: The values are the maximum values occuring in the interval"},  // 848
    {"Display on Client:", "Display on Client:"},  // 849
    {"All areas", "All areas"},  // 850
    {"Windows Core Audio", "Windows Core Audio"},  // 851
    {"Alle Einstellungen zurücksetzen", "Reset All Settings"},  // 852
    {"Hiermit werden alle Einstellungen auf die Standardwerte gesetzt.", "This will reset all values to their default"},  // 853
    {"Wollen Sie dies wirklich tun?", "Click on YES to proceed"},  // 854
    {"Lautstärkeeinstellung geändert", "Input Volume Changed"},  // 855
    {"The volume setting of the audio input has been changed\r\nduring the measurement of the calibration.\r\n\r\nYou need to repeat the calibration", "The volume setting of the audio input has been changed\r\nduring the measurement of the calibration.\r\n\r\nYou need to repeat the calibration"},  // 856
    {"Die Aufnahmelautstärke für den gewählten Audioeingang\r\nwurde seit der letzten Kalibrierung geändert.", "The input - volume setting differs from the setting used\r\nduring the last calibration."},  // 857
    {"Wiederholen Sie die Kalibrierung und starten Sie dann\r\nerneut die Bestimmung der Korrekturfaktoren.", "Please repeat the calbration prior to the calculation of\r\nthe correction data."},  // 858
    {"Die Aufnahmelautstärke wurde verstellt. Bitte wiederholen\r\nSie die Kalibrierung und starten Sie dann erneut\r\ndie Bestimmung der Korrekturfaktoren.", "The input - level has changed. Please repeat the calibration\r\nand repeat the calculation of the correction data."},  // 859
    {"Die Lautstärke des Rauschsignals wurde geändert.\r\n\r\nDaher müssen Sie die Berechnung der Korrekturfaktoren\r\nerneut durchführen", "The level of the pinknoise has changed.\r\n\r\nYou need to restart the calculation\r\nof the correction factors."},  // 860
    {"Besondere Ereignisse", "Special Events"},  // 861
    {nullptr, nullptr},  // 862
    {nullptr, nullptr},  // 863
    {nullptr, nullptr},  // 864
    {"Herunterfahren von windows beendet die Messung", "Windows shut-down forces end of measurement"},  // 865
    {"Wiederhergestellt", "Restored"},  // 866
    {"Mit einer früheren Version erstellt", "Created using an older version"},  // 867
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
    {"Fertig", "Completed"},  // 879
    {"Configure", "Configure"},  // 880
    {"Audioaufzeichnung", "Audio Recording"},  // 881
    {"Record Limit Violations", "Record Limit Violations"},  // 882
    {"Vorauf", "of recording before exeeding"},  // 883
    {"Nachlauf", "of recording after fallback"},  // 884
    {"Maximale Dauer einer Aufzeichnung", "Max duration of each recording"},  // 885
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
    {"Überschreitung", "Exceed"},  // 896
    {"Unterschreitung", "Fall below"},  // 897
    {"Ausgangssignal kann nicht gestartet werden", "Error starting out device"},  // 898
    {"Normalzustand", "Normal Range"},  // 899
    {"Warning", "Warning"},  // 900
    {"Exeeding", "Exeeding"},  // 901
    {"ArtNet IP", "ArtNet IP"},  // 902
    {"ArtNet Sub-Node", "ArtNet Sub-Node"},  // 903
    {"DMX-Value On", "DMX-Value On"},  // 904
    {"DMX Einstellung", "Configure DMX"},  // 905
    {"ArtNet Node", "ArtNet Node"},  // 906
    {"ArtNet Universe", "ArtNet Universe"},  // 907
    {"Controlled by Peak", "Controlled by Peak"},  // 908
    {"Controlled by Leq", "Controlled by Leq"},  // 909
    {"Controlled by Leq (shortterm)", "Controlled by Leq (shortterm)"},  // 910
    {"Recall default ArtNet settings", "Recall default ArtNet settings"},  // 911
    {"Dieses Dokument besteht aus %d Seiten", "This document contains %d pages"},  // 912
    {"Anhang", "Attachement"},  // 913
    {"Anhänge", "Attachements"},  // 914
    {"Crestfactor (Pure sine yields 3.0)", "Crestfactor (Pure sine yields 3.0)"},  // 915
    {"Nicht genug Speicherplatz vorhanden", "Not enough disk space available"},  // 916
    {"Unable to save the file %s. Please use an other filename", "Unable to save the file %s. Please use an other filename"},  // 917
    {"Could not Save!", "Could not Save!"},  // 918
    {"Kann nicht in die Datei %s schreiben.", "Unable to save the file %s."},  // 919
    {"Reset all Channels to 0%", "Reset all Channels to 0%"},  // 920
    {"Channel %d", "Channel %d"},  // 921
    {"Korrekturfaktor ohne Bewertung (Z)", "Correction Value Flat"},  // 922
    {"Show only folder My Documents", "Show only folder My Documents"},  // 923
    {"Click the window to close it", "Click the window to close it"},  // 924
    {"Systemzeit wurde geändert", "System Time Changed"},  // 925
    {"Try to block shut down", "Try to block shut down"},  // 926
    {"Windows Shutdown", "Windows Shutdown"},  // 927
    {"TCP/IP Server", "TCP/IP Server"},  // 928
    {"Default Value", "Default Value"},  // 929
    {"Last used", "Last used"},  // 930
    {"Referenzpegel", "SPL Reference Value"},  // 931
    {"Volume", "Volume"},  // 932
    {"Eingangspegel zu gering", "Input Level Low"},  // 933
    {"Der Eingangspegel hat sich während der Messung um mehr als %s dB verändert.\r\nStarten Sie die Bestimmung der Korrekturfaktoren neu.", "The input level changed by more than %s dB during the measurement.\r\nPlease repeat the measurement of the correction factors"},  // 934
    {"The input level changed by more than 1.5 dB during the calibration.\r\nPlease restart the calibration process", "The input level changed by more than 1.5 dB during the calibration.\r\nPlease restart the calibration process"},  // 935
    {"Allow no calibrator use", "Allow no calibrator use"},  // 936
    {"Options Correction Factors", "Options Correction Factors"},  // 937
    {"Wiederholen", "Repeat"},  // 938
    {"Verwenden", "Apply"},  // 939
    {"Pegelschwankung", "SPL varies too much"},  // 940
    {"Der Ort mit dem höchsten Schalldruckpegel im Publikumsbereich.", "This is the part of the the venue where you expect"},  // 941
    {"Begründen Sie die Festlegung dieses Messpunktes", "the hightest SPL value for the vistors."},  // 942
    {"Mark report file as read-only", "Mark report file as read-only"},  // 943
    {"Done", "Done"},  // 944
    {"Edit Hints", "Edit Hints"},  // 945
    {"Calibrate", "Calibrate"},  // 946
    {"I want to skip calibration after measurement", "I want to skip calibration after measurement"},  // 947
    {"Ende der Messung", "End of Measurement"},  // 948
    {"End Measurement directly", "End Measurement directly"},  // 949
    {"Enable IP control of calibration", "Enable IP control of calibration"},  // 950
    {"The verification yield a deviation of %s dB", "The verification yield a deviation of %s dB"},  // 951
    {"Auralon Protokoll", "Auralon report"},  // 952
    {"Der Drucker %s druckt gerade. Daher kann das Protokoll aktuell nicht gedruckt werden", "The printer %s is still printing."},  // 953
    {"Drucker bereits aktiv", "Printer still working"},  // 954
    {"Enable IP control", "Enable IP control"},  // 955
    {"Scanning of the file - system. This might take some seconds.", "Scanning of the file - system. This might take some seconds."},  // 956
    {"Network Scan in Progress", "Network Scan in Progress"},  // 957
    {"Bitte prüfen Sie den Messaufbau und die Audiowiedergabe.", "Check your measurement setup and the audio chain"},  // 958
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
    {"Passwort anzeigen", "Show password"},  // 996
    {"Die Datei %s ist passwortgeschützt. Bitte geben Sie das Passwort ein", "The file %s is encrypted. Please enter the password"},  // 997
    {"Dateiverschlüsselung", "File Encryption"},  // 998
    {"Das Passwort für die Datei %s ist leider nicht korrekt.", "The password is not correct for %s."},  // 999
    {"This file is password protected", "This file is password protected"},  // 1000
    {"Report calibration values", "Report calibration values"},  // 1001
    {"The current calibration differs by %s dB from the previous one performed %s", "The current calibration differs by %s dB from the previous one performed %s"},  // 1002
    {"Passwort erlauben", "Allow password"},  // 1003
    {"Passwort erzwingen (min 5 Zeichen)", "Force password (min 5 chars)"},  // 1004
    {"Password (at least 5 characters long)", "Password (at least 5 characters long)"},  // 1005
    {"Reference", "Reference"},  // 1006
    {"Previous", "Previous"},  // 1007
    {"Average", "Average"},  // 1008
    {"Liste der Kalibrierungen und Funktionsprüfungen", "Calibration & Verification"},  // 1009
    {"K", "C"},  // 1010
    {"F", "V"},  // 1011
    {"Löschen", "Clear"},  // 1012
    {"Edit", "Edit"},  // 1013
    {"Remove calibration created %s ?", "Remove calibration created %s ?"},  // 1014
    {"Reset list of calibrations?", "Reset list of calibrations?"},  // 1015
    {"Liste", "List"},  // 1016
    {"Clear list", "Clear list"},  // 1017
    {"Zeitpunkt", "Time"},  // 1018
    {"Kalibrator", "Calibrator"},  // 1019
    {"On Start", "On Start"},  // 1020
    {"On End", "On End"},  // 1021
    {"Standard deviation", "Standard deviation"},  // 1022
    {"Number of entries", "Number of entries"},  // 1023
    {"Auto fill remark", "Auto fill remark"},  // 1024
    {"Fenster Bemerkung bei Funktionsprüfung vor der Messung", "Show window edit remark for verification before start"},  // 1025
    {"Show window edit remark for verification after finishing", "Show window edit remark for verification after finishing"},  // 1026
    {"Always show window", "Always show window"},  // 1027
    {"If verification will differ more than 0.5 dB from calibration", "If verification will differ more than 0.5 dB from calibration"},  // 1028
    {"If verification will differ more than 1.0 dB from calibration", "If verification will differ more than 1.0 dB from calibration"},  // 1029
    {"Do not show remark - edit window", "Do not show remark - edit window"},  // 1030
    {"Edit remark for verification", "Edit remark for verification"},  // 1031
    {"Remark related to verification from %s, using calibrator ", "Remark related to verification from %s, using calibrator "},  // 1032
    {"Repeat password", "Repeat password"},  // 1033
    {"KALIBRATORPROBLEM", "CHECK CALIBRATOR"},  // 1034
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
    {"OK", "Okay"},  // 1054
    {"Always display most current entries", "Always display most current entries"},  // 1055
    {"Display current block only", "Display current block only"},  // 1056
    {"Move to most current entries", "Move to most current entries"},  // 1057
    {"Move to first entries", "Move to first entries"},  // 1058
    {"Second measurement location of immision", "Second measurement location of immision"},  // 1059
    {"Location of highest SPL", "Location of highest SPL"},  // 1060
    {"Min SPL correction calculation", "Min SPL correction calculation"},  // 1061
    {"Weiterer Immissionsort", "Add location"},  // 1062
    {"Use last releavant immission data", "Use last releavant immission data"},  // 1063
    {"Monitor SPL during long correction measurements", "Monitor SPL during long correction measurements"},  // 1064
    {"Es wurden bereits Messungen an Immissionsorten durchgeführt. Sie können übernommen und weiterverwendet oder gelöscht werden", "Reuse previous immission measurements?"},  // 1065
    {"Im Falle der Übernahme müssen die selben Audioeinstellungen wie bei deren Messung verwendet werden", "Make sure to use the same audio settings"},  // 1066
    {"Zeitpunkt der Messung", "Timestamp"},  // 1067
    {"Wollen Sie die Messung am Immissionsort %s wirklich löschen?", "Sure to delete the measurement %s ?"},  // 1068
    {"Beschreibung Immissionsort", "Description place of immission"},  // 1069
    {"The list contains %s measurements", "The list contains %s measurements"},  // 1070
    {"RIA", "RIA"},  // 1071
    {"RIC", "RIC"},  // 1072
    {"RIZ", "RIZ"},  // 1073
    {"Klasse 1", "Class 1"},  // 1074
    {"Klasse 2", "Class 2"},  // 1075
    {"Genauigkeit", "Precision"},  // 1076
    {"Kalibrierung vor Messung", "Calibration before measurement"},  // 1077
    {"Funktionsprüfung bei jeder Messung", "Verification before measurement"},  // 1078
    {"Deviation %s dB", "Deviation %s dB"},  // 1079
    {"Funktionsprüfung vor der Messung", "Verification after measurement"},  // 1080
    {"Keine Angabe der Genauigkeit", "Not specified"},  // 1081
    {"Bei Programmstart erinnern", "Notify on start"},  // 1082
    {"Intervall (calibration)", "Intervall (calibration)"},  // 1083
    {"Intervall (verification)", "Intervall (verification)"},  // 1084
    {"Days", "Days"},  // 1085
    {"Password", "Password"},  // 1086
    {"Funktionsprüfung", "Verification"},  // 1087
    {"Erinnerung", "Reminder"},  // 1088
    {"Seit der letzten Kalibrierung sind %s Tage vergangen.", "%s days since last calibration."},  // 1089
    {"Seit der letzten Funktionsprüfung sind %s Tage vergangen.", "%s days since last verification"},  // 1090
    {"Es wurde noch keine Funktionsprüfung durchgeführt", "No verifcation performed"},  // 1091
    {"Geplante Funktionsprüfung", "Scheduled verifcation"},  // 1092
    {"Geplante Kalibrierung", "Scheduled calibration"},  // 1093
    {"Letzte Funktionsprüfung", "Last verification"},  // 1094
    {"Es wurde bereits eine Messung am Immissionsort durchgeführt. Sie können diese übernehmen und weiter verwenden oder löschen.", "Use previous immission measurement?"},  // 1095
    {"Filter", "Filter"},  // 1096
    {"All entries", "All entries"},  // 1097
    {"Deviation", "Deviation"},  // 1098
    {"Verification in progress", "Verification in progress"},  // 1099
    {"Funktionsprüfung", "Start Verification"},  // 1100
    {"Now click on START VERFIFCATION", "Now click on START VERFIFCATION"},  // 1101
    {"Sync Time", "Sync Time"},  // 1102
    {"Vorbereitung", "Preparation"},  // 1103
    {"Zurück", "Back"},  // 1104
    {"Drift während der Messung", "Difference"},  // 1105
    {"Kalibrierungsdaten verwendet", "Calibration data used"},  // 1106
    {"Edit remark for calibration", "Edit remark for calibration"},  // 1107
    {"Remark for calibration created %s, using calibrator ", "Remark for calibration created %s, using calibrator "},  // 1108
    {"Information", "Information"},  // 1109
    {"Current Peak Reading", "Current Peak Reading"},  // 1110
    {"Vor der Messung", "Before the measurement"},  // 1111
    {"Nach der Messung", "After the measurement"},  // 1112
    {"Pegelprüfung", "Pre verification check"},  // 1113
    {"Input level and crest factor evaluation", "Input level and crest factor evaluation"},  // 1114
    {"The input level differs too much", "The input level differs too much"},  // 1115
    {"Verification List", "Verification List"},  // 1116
    {"Calibration List", "Calibration List"},  // 1117
    {"Für Infos und Einstellung klicken", "Click for info and selection"},  // 1118
    {"Click to reset max value latch", "Click to reset max value latch"},  // 1119
    {"%s", "%s"},  // 1120
    {"Nominal SPL", "Nominal SPL"},  // 1121
    {"Zurücksetzen", "Reset"},  // 1122
    {"Überschreiben", "Replace"},  // 1123
    {"Messung fortsetzen", "Continue Measurement"},  // 1124
    {"Programm fortsetzen", "Continue App"},  // 1125
    {"Verstanden", "Got It"},  // 1126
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
    {"Kein internes Rosa Rauschen", "No internal pink noise"},  // 1139
    {"Use 96kSamples/s", "Use 96kSamples/s"},  // 1140
    {"Das ASIO Gerät %s fordert eine Samplerate von %d kSamples/s an", "ASIO device &s prefers &d kSamples/s"},  // 1141
    {"ASIO Sampleratecheck", "Device Samplerate"},  // 1142
    {"Skip Check", "Skip Check"},  // 1143
    {"Restdauer %ds", "%ds Remaining"},  // 1144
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
    {"Diese Messvorschrift ist über %d Jahre alt", "This measurement definition is older than %d years"},  // 1157
    {"Importieren", "Start import"},  // 1158
    {"Datei umbenennen", "Change file name"},  // 1159
    {"Measure according DIN 15905-5", "Measure according DIN 15905-5"},  // 1160
    {"Select by I/O Device used", "Select by I/O Device used"},  // 1161
    {"Keine Angabe zum verwendeten Gerät", "There is information about the device used available"},  // 1162
    {"I/O used %s", "I/O used %s"},  // 1163
    {"List contains only entries created using %s", "List contains only entries created using %s"},  // 1164
    {"List all", "List all"},  // 1165
    {"List only entries with no device information available", "List only entries with no device information available"},  // 1166
    {"Copy", "Copy"},  // 1167
    {"Eingangspegel zu niedrig. Bitte überprüfen Sie den Signalfluss", "Input level too low. Please check audio chain"},  // 1168
    {"Zur Übersicht", "Back to list"},  // 1169
    {"Previous measurements were created with intern noise source,but there is no audio output currently available", "Previous measurements were created with intern noise source,but there is no audio output currently available"},  // 1170
    {"Show logo on idle", "Show logo on idle"},  // 1171
    {"Exceed limit -> Flashing", "Exceed limit -> Flashing"},  // 1172
    {"Nachtansicht", "Dark colors"},  // 1173
    {"Tagansicht", "Sunny apperance"},  // 1174
    {"Maximize", "Maximize"},  // 1175
    {"Menü ausblenden", "Hide Menue bar"},  // 1176
    {"Der aktuell gewählte Audioeingang ist Mono und unterstützt daher\r\ndie Konfiguration mit zwei Messmikrofonen nicht. \r\n\r\nWählen Sie bitte einen anderen Audioeingang", "The current input setting is mono. Therefore it will not \r\nsupport the dual mic configuration currently active.\r\n\r\n Please change the input setting."},  // 1177
    {"Leave Auralon", "Leave Auralon"},  // 1178
    {"Show menu bar", "Show menu bar"},  // 1179
    {"Clock (HH:MM:SS)", "Clock (HH:MM:SS)"},  // 1180
    {"Show current date and time", "Show current date and time"},  // 1181
    {"Clock (HH:MM)", "Clock (HH:MM)"},  // 1182
    {"Rechner im Akkubetrieb", "AC Supply Misssing"},  // 1183
    {"Schließen Sie das Netzteil des Rechners an, um eine unterbrechungsfreie Messung sicherzustellen.", "In order to ensure continous operation, please apply AC power supply"},  // 1184
    {"AKKULADUNG NIEDRIG!", "BATTERY POWER LOW !!"},  // 1185
    {"Value Display Bold", "Value Display Bold"},  // 1186
    {"Input volume setting differs from previous previous", "Input volume setting differs from previous previous"},  // 1187
    {"Previous data will be cleared", "Previous data will be cleared"},  // 1188
    {"Volume of pink noise differs from previous measurement", "Volume of pink noise differs from previous measurement"},  // 1189
    {"External signal source, duration %s", "External signal source, duration %s"},  // 1190
    {"Internal noise source used, duration %s", "Internal noise source used, duration %s"},  // 1191
    {"Referenzpegel", "Reference SPL"},  // 1192
    {"Abweichung von Kalibrierung", "Deviation from calibration"},  // 1193
    {"Use SSL", "Use SSL"},  // 1194
    {"Certificate", "Certificate"},  // 1195
    {"Select Certificate", "Select Certificate"},  // 1196
    {"Zertifikat verwalten", "Manage Certificate"},  // 1197
    {"Passwort of Certificate", "Passwort of Certificate"},  // 1198
    {"Difference to last", "Difference to last"},  // 1199
    {"Zur Zertifikatsauswahl hier klicken", "Click here to select certificate file"},  // 1200
    {"Zeitserver %s nicht verfügbar", "Time server &s not available"},  // 1201
    {"Zeitstempel des Zeitservers %s", "Time stamp of time server %s"},  // 1202
    {"Current system time stamp", "Current system time stamp"},  // 1203
    {"Webzeit", "Time stamp"},  // 1204
    {"Check web time", "Check web time"},  // 1205
    {"At start of Auralon", "At start of Auralon"},  // 1206
    {"At start of measurement", "At start of measurement"},  // 1207
    {"At end of measurement", "At end of measurement"},  // 1208
    {"Host address", "Host address"},  // 1209
    {"Die Zeitdifferenz zwischen dem Zeitserver %s und der PC Zeit beträgt %d Sekunden", "Web time (%s) differs from PC Time by %d seconds"},  // 1210
    {"The web time stamp (%s) matches the Pc time value", "The web time stamp (%s) matches the Pc time value"},  // 1211
    {"Check", "Check"},  // 1212
    {"Direct print last protocol", "Direct print last protocol"},  // 1213
    {"Direct print", "Direct print"},  // 1214
    {"Color controlled by preview", "Color controlled by preview"},  // 1215
    {"This is your last change to perform the function check or to enter hints for this measurement.", "This is your last change to perform the function check or to enter hints for this measurement."},  // 1216
    {"Die Messung konnte nicht als Datei gespeichert werden. Ihre Sicherungskopien bleiben erhalten; beim nächsten Start wird sie zur Wiederherstellung angeboten.", "The measurement could not be saved as a file. Its backups are kept; the next start offers to restore it."},  // 1217
    {"Die Sicherungskopien einer nicht gespeicherten Messung konnten nicht in einen Backup-Ordner verschoben werden. Eine neue Messung würde sie löschen und wird deshalb nicht gestartet. Bitte prüfen Sie, ob der Benutzerordner beschreibbar ist.", "The backups of a measurement that was not saved could not be moved into a backup folder. A new measurement would delete them and is therefore not started. Please check that the user folder can be written."},  // 1218
    {"Ja", "Yes"},  // 1219
    {"Nein", "No"},  // 1220
    {"Speicherort für die Wiederherstellung wählen", "Choose where to store the restored measurement"},  // 1221
    {"Darstellung", "Layout"},  // 1222
    {"Messung starten (DIN 15905-5)", "Start Measurement (DIN 15905-5)"},  // 1223
    {"Audiodateien (*.wav *.flac *.WAV *.FLAC)", "Audio (*.wav *.flac *.WAV *.FLAC)"},  // 1224
    {"Ungültige Mikrofonzuordnung, Nr.: ", "Invalid Mic configuration, Id: "},  // 1225
};

}  // namespace texts::detail
