// The program's text table: one row per text id, {German, English}, indexed by id 0 .. 1221.
// Rows of ids the program does not use are null. Texts are UTF-8; line breaks are CR LF as the program
// shows them; %s and %d are filled by the caller. A German row is worded for a German sound engineer
// and the authority reading the protocol, not translated word for word; the English keeps its wording.

#include "texts/text_table.h"

namespace texts::detail {

// Rows are positional: a row's place in this list is its id. Adding or removing a row therefore
// shifts every later id. A new text takes over a null row at its id. An empty string, unlike null,
// leaves one language's part blank where the neighbouring row carries the whole sentence, as ids
// 50 and 51 do in English. Repeated texts keep separate ids. In fillText, "%%" gives "%", while a
// % followed by any other character, as in "0 % setzen", prints as is.
const TextRow kTextRows[kTextCount] = {
    {" linker Eingang", "Left Channel"},  // 0
    {" rechter Eingang", "Right Channel"},  // 1
    {"Eingang (Mic): ", "Input Channel (Mic): "},  // 2
    {"Keine Soundkarte ausgewählt. Bitte im Menü Einstellung auswählen.", "No audio device selected. Please select a device in Settings -> Audio Device."},  // 3
    {", Eingang (Mic): ", ", Input Channel (Mic): "},  // 4
    {", Eingang (Ref): ", ", Input Channel (Ref): "},  // 5
    {"Audioeingang angehalten!", "Audio I/O not running!"},  // 6
    {"Erweiterter Modus", "Advanced Mode"},  // 7
    {"Standardmodus", "Default Mode"},  // 8
    {"Auflösung 32 Bit pro Sample", "Resolution 32 Bits / Sample"},  // 9
    {"Auflösung 16 Bit pro Sample", "Resolution 16 Bits / Sample"},  // 10
    {"ASIO-Modus gewählt.", "ASIO Mode selected."},  // 11
    {"Während einer Messung können Sie die Audioeinstellungen nicht ändern.", "You can not edit the audio settings during a measurement."},  // 12
    {"Die aktuellen Einstellungen finden Sie im Einstellungsprogramm des Treibers.", "Access the current settings in the setup utility of the driver."},  // 13
    {"Das Einstellungsprogramm öffnen Sie mit dem Eintrag \"Treibereinstellungen anzeigen\" unter \"Einstellungen -> Audioeinstellung\".", "Use the entry \"Show Setup Utility\" in the \"Settings -> Audio Device\" to open the utility."},  // 14
    {"Mittlere Zugriffszeit:    ", "Average Access Time:    "},  // 15
    {"Anzahl I/O-Überlappungen: ", "Number of I/O Overlaps: "},  // 16
    {"Anzahl I/O-Neustarts:     ", "Number of I/O Resets:   "},  // 17
    {"Informationen zur Audioeinstellung", "Audio-Setup Information"},  // 18
    {"Schließen", "Close"},  // 19
    {"Audioeinstellung", "Audio Device Setup"},  // 20
    {"Rosa Rauschen", "Pink Noise"},  // 21
    {"Aktuelles Intervall", "Current Period"},  // 22
    {"Aktuelle Messung", "Current Measurement"},  // 23
    {"I/O-Treiber wird angehalten", "Stopping Audio Device"},  // 24
    {"I/O-Treiber gestoppt", "Audio Device stopped"},  // 25
    {"Die Uhr des PCs wurde verstellt, ", "The clock of the PC has been changed, "},  // 26
    {"das Programm wird jetzt beendet.", "the software will terminate now."},  // 27
    {"Es wurde noch keine gültige Kalibrierung durchgeführt", "No valid Calibration Data found, "},  // 28
    {"bitte führen Sie vor der Messung eine Kalibrierung durch.", "please perform a calibration before the measurement."},  // 29
    {"Letzte Kalibrierung am ", "Last calibration performed "},  // 30
    {" um ", " at "},  // 31
    {"Bitte wiederholen Sie die Kalibrierung.", "Please repeat the calibration process."},  // 32
    {"Die Datei: ", "The file: "},  // 33
    {"ist bereits vorhanden.", " already exists."},  // 34
    {"Soll sie überschrieben werden?", "Do you want to replace it?"},  // 35
    {"Datei bereits vorhanden", "Existing File Name"},  // 36
    {"RVReport_", "RVReport_"},  // 37
    {"Speicherort für die Messung", "Save the report at"},  // 38
    {"Auralon-Messdatei|*.rvm", "Auralon Report|*.rvm"},  // 39
    {": Start der Messung", ": Start "},  // 40
    {"Messung läuft, Start: ", "Measuring, started: "},  // 41
    {"Links: Messung (M), Rechts: Referenz (R)", "Left: Measurement (M), Right: Reference (R)"},  // 42
    {"Links: Referenz (R), Rechts: Messung (M)", "Left: Reference (R), Right: Measurement (M)"},  // 43
    {"Linker Eingang", "Left input channel"},  // 44
    {"Rechter Eingang", "Right input channel"},  // 45
    {"Das gewählte ASIO-Gerät kann nicht geöffnet werden.", "Unable to access the selected ASIO device."},  // 46
    {"Es wurde der Wavetreiber mit der Standardsoundkarte eingestellt.", "Reset to the windows default audio setting."},  // 47
    {"Keine Soundkarte gefunden", "No valid audio device found"},  // 48
    {"Auralon Soundkartenauswahl", "Select the Audio Device"},  // 49
    {"Das ASIO-Gerät: ", "Unable to access the ASIO device: "},  // 50
    {"kann nicht geöffnet werden.", ""},  // 51
    {"ASIO-Treiberstart", "Start of the ASIO Device"},  // 52
    {"Fehler beim Starten des gewählten ASIO-Treibers!", "Unable to start the ASIO Device"},  // 53
    {"Es wird auf den Standard-Wave-Treiber umgeschaltet.", "Reset to the windows default audio setting."},  // 54
    {"ASIO-Startproblem", "ASIO Device Start Failed"},  // 55
    {"ASIO-Treiber kann nicht gestartet werden", "Unable to start the selected ASIO Device"},  // 56
    {"Bitte überprüfen Sie die Auswahl unter: ", "Please check your settings at: "},  // 57
    {"Einstellungen -> Soundkarte wählen.", "Settings -> Audio Device."},  // 58
    {"ASIO-Treiberproblem", "ASIO Device Trouble"},  // 59
    {"Aktuell", "Current"},  // 60
    {"Nächstes Intervall: ", "Next Period: "},  // 61
    {"Messung wirklich beenden?", "Do you really want to stop the measurement?"},  // 62
    {"Sicherheitsabfrage", "Security Check"},  // 63
    {": Ende der Messung", ": End of Measurement"},  // 64
    {"Nach DIN 15905-5 müssen Sie nach dem Ende der Messung die Funktionsprüfung mit dem Kalibrator wiederholen.", "According to DIN 15905-5 you need to repeat the verification with the calibrator after finishing the measurement."},  // 65
    {"Funktionsprüfung nach der Messung", "Verification after the measurement"},  // 66
    {"Funktionsprüfung jetzt starten?", "Start the verification now?"},  // 67
    {"Funktionsprüfung nach der Messung", "Verification after the measurement"},  // 68
    {"Es werden noch Hinweise bearbeitet.", "The editor for the hints is still open."},  // 69
    {"Sollen die Änderungen gespeichert werden?", "Would you like to save the changes?"},  // 70
    {"Hinweise noch in Bearbeitung", "Hint Edit Window Still Open"},  // 71
    {"Wiederhergestellt", "Restored"},  // 72
    {"Messung läuft, Start: ", "Measuring, Started: "},  // 73
    {", Nächstes Intervall: ", ", Next Period: "},  // 74
    {"Messung läuft, Start: ", "Measuring, Started: "},  // 75
    {"Es läuft noch eine Messung.", "You're still measuring."},  // 76
    {"Diese muss vor dem Verlassen beendet werden.", "You need to stop the measurement first."},  // 77
    {"Die Messung läuft noch", "Still measuring"},  // 78
    {"Programm wirklich beenden?", "Do you really want to exit?"},  // 79
    {"Auralon wirklich beenden?", "Do you really want to quit Auralon?"},  // 80
    {"AUDIOEINSTELLUNG", "AUDIO DEVICE SETTINGS"},  // 81
    {"Die aktuellen Einstellungen des Audiogeräts sind ungültig.\r\nWählen Sie vor dem Start der Messung einen gültigen Eingang für die Messung.\r\nDie Einstellungen des Audiogeräts ändern Sie mit AUDIOEINSTELLUNG im Menü EINSTELLUNGEN.", "The current audio-device settings are not valid.\r\nSelect a valid input channel for the measurement before starting the measurement.\r\nTo edit the current Audio Device Settings use the AUDIO DEVICE entry in the SETTINGS menu."},  // 82
    {"KORREKTURFAKTOREN ERMITTELN", "SET CORRECTION DATA"},  // 83
    {"Vor dem Start der Messung müssen Sie die Korrekturfaktoren ermitteln.\r\nVerwenden Sie dazu KORREKTURFAKTOREN ERMITTELN im Menü EINSTELLUNGEN.", "You need to set the correction data before you start the measurement.\r\nUse the tool CORRECTION DATA in the SETTINGS menu."},  // 84
    {"PEGELKALIBRIERUNG", "SPL CALIBRATION"},  // 85
    {"Für die aktuelle Audioeinstellung liegt keine gültige Kalibrierung vor. Bitte kalibrieren Sie zuerst das Mikrofon bzw. die Mikrofone. \r\nVerwenden Sie dazu PEGEL KALIBRIEREN im Menü EINSTELLUNGEN.", "No valid calibration data found for the current audio device setting. Please calibrate the mic(s) first. \r\nUse CALIBRATE SPL in the SETTINGS menu."},  // 86
    {"Gültige Korrekturfaktoren vorhanden.\r\n\r\nKorrekturfaktoren zurücksetzen?", "Valid correction data found.\r\n\r\nReset correction data?"},  // 87
    {"Korrekturfaktoren bearbeiten", "Edit Correction Data"},  // 88
    {"dB(FS) am Eingang des A/D-Wandlers", "dB(FS) at the input of the A/D converter"},  // 89
    {"Angezeigter Wert unten links", "Value displayed at the lower left"},  // 90
    {"Angezeigter Wert unten rechts", "Value displayed at the lower right"},  // 91
    {"Anzeige ändern", "CHANGE DISPLAY"},  // 92
    {"Angezeigter Wert in der Mitte", "Value displayed at the middle"},  // 93
    {"Angezeigter Wert oben", "Value displayed at the top"},  // 94
    {nullptr, nullptr},  // 95
    {nullptr, nullptr},  // 96
    {nullptr, nullptr},  // 97
    {nullptr, nullptr},  // 98
    {nullptr, nullptr},  // 99
    {" Tage.", " days."},  // 100
    {"Auralon 2026", "Auralon 2026"},  // 101
    {nullptr, nullptr},  // 102
    {"WEITER", "NEXT"},  // 103
    {"Neue Kalibrierung", "SPL Calibration Needed"},  // 104
    {"Die Werte der Kalibrierung sind ungültig.", "The current SPL Calibration is not valid."},  // 105
    {"Führen Sie umgehend eine Kalibrierung durch.", "Please calibrate your mic(s) now."},  // 106
    {"Ungültige Kalibrierdaten.", "Invalid SPL Calibration Data."},  // 107
    {"Bitte ermitteln Sie jetzt die Korrekturfaktoren", "Please set the Correction Data now"},  // 108
    {"Keine Datei zugeordnet", "No file assigned"},  // 109
    {"Datei: ", "File: "},  // 110
    {"nicht gefunden", "not found"},  // 111
    {"Protokollausdruck", "Report Print Out"},  // 112
    {"Nacht", "Night"},  // 113
    {"Tag", "Day"},  // 114
    {"Korrekturfaktor MIC ", "Correction Data Peak: "},  // 115
    {"Korrekturfaktor MIA ", "Correction Data LEQ: "},  // 116
    {" max: ", " max: "},  // 117
    {"Zeitpunkt: ", "at: "},  // 118
    {" , ", " , "},  // 119
    {"Keine Anzeige", "No Display Selected"},  // 120
    {"(Raster)", "(Fixed)"},  // 121
    {"(Gleitend)", "(Moving)"},  // 122
    {", Aktuell: ", ", Current: "},  // 123
    {" Sekunden)", " Seconds)"},  // 124
    {"Erwartungswert (Leq)", "Expectation Value (LEQ)"},  // 125
    {"Erwartungswert (", "Expectation Value ("},  // 126
    {"Max. %s der Messung", "Max %s of the measurement"},  // 127
    {"Max. ", "Max "},  // 128
    {"Funktionsprüfung nach der Messung", "Verification after the measurement"},  // 129
    {"Reserve (Leq)", "To Give (LEQ)"},  // 130
    {"Reserve (", "To Give ("},  // 131
    {"Reserve (Erwartungswert (Leq))", "To Give (Expectation (LEQ))"},  // 132
    {"Reserve (Erwartungswert ", "To Give (Expectation Value "},  // 133
    {"LEQ 120min", "LEQ 120min"},  // 134
    {"RMS %s Fast", "RMS %s Fast"},  // 135
    {"RMS %s Slow", "RMS %s Slow"},  // 136
    {"RMS %s Slow", "RMS %s Slow"},  // 137
    {"Δ RMS %s (SLOW)", "Δ RMS %s (SLOW)"},  // 138
    {"Keine Anzeige zugewiesen\r\n\r\nÜber EINSTELLUNGEN -> OPTIONEN können Sie diesem Bereich einen Wert zuweisen.\r\n\r\n", "No Display Assigned\r\n\r\nUse SETTINGS -> OPTIONS to assign a value to this area.\r\n\r\n"},  // 139
    {"Der Leq (energieäquivalenter Dauerschallpegel), berechnet über feste Intervalle, die zur Minute 0 (und 30) jeder Stunde beginnen.\r\nDer Prozentwert zeigt, wie viel vom aktuellen Intervall bereits vergangen ist.\r\n\r\nDieser Wert wird nur während einer Messung angezeigt.", "The LEQ (Equivalent Continuous Sound Level), calculated for fixed periods, starting at the minute(s) 0 (and 30) of each hour.\r\nThe percentage shows how much time of the current period has passed.\r\n\r\nThis value will display only during a measurement."},  // 140
    {"Der Leq (energieäquivalenter Dauerschallpegel), berechnet über die letzten ", "The LEQ (Equivalent Continuous Sound Level) calculated over the last "},  // 141
    {" Minuten.\r\nIst seit dem Start weniger Zeit vergangen als das gewählte Intervall, zeigt der Prozentwert, wie viel vom Intervall bereits vergangen ist.\r\n\r\nDieser Wert wird nur während einer Messung angezeigt.", " Minutes.\r\nIf the time elapsed is shorter than the selected period, then the percentage shows how much time of the period has passed.\r\n\r\nThis value will display only during a measurement."},  // 142
    {"Kurzzeit-Leq, berechnet über die letzten %s Sekunden", "Short time LEQ calculated over the last %s seconds"},  // 143
    {"DMX über Art-Net verwenden", "Use DMX via Art-Net"},  // 144
    {"In Klammern steht die verwendete Mittelungszeit.\r\n\r\nDieser Wert wird ständig angezeigt.", "The brackets contain the averaging time used.\r\n\r\nThis value will display all the time."},  // 145
    {"Erwartungswert (Leq)\r\n\r\nDiesen Wert hätte der Leq am Ende des aktuellen Intervalls, wenn der Pegel so bliebe wie in der bisher vergangenen Zeit dieses Intervalls.\r\n\r\nDieser Wert wird nur während einer Messung angezeigt.", "Expectation Value (LEQ)\r\n\r\nThis would be the value of the LEQ at the end of the current period if you'd keep the same level as for the time passed in this period.\r\n\r\nThis value will display only during a measurement."},  // 146
    {"Erwartungswert (", "Expectation Value ("},  // 147
    {"Diesen Wert hätte der Leq am Ende des aktuellen Intervalls, wenn der Pegel so bliebe wie in den letzten ", "This would be the LEQ at the end of the current period, if you'd keep the same level as during the last "},  // 148
    {" Sekunden.\r\n\r\nDieser Wert wird nur während einer Messung angezeigt.", " seconds.\r\n\r\nThis value will display only during a measurement."},  // 149
    {"Max. Leq der aktuellen Messung\r\n\r\nDer höchste Wert des Leq (energieäquivalenter Dauerschallpegel), der in der aktuellen Messung aufgetreten ist.\r\n\r\nDieser Wert wird nur während einer Messung angezeigt.", "Max LEQ of the current measurement\r\n\r\nThe highest value of the LEQ (Equivalent Continuous Sound Level) reported in the current measurement.\r\n\r\nThis value will display only during a measurement."},  // 150
    {"Der höchste Wert des Kurzzeit-Leq seit dem Start der Messung.\r\n\r\nDieser Wert wird ständig angezeigt.", "The highest value of the Short LEQ since the start of the measurement.\r\n\r\nThis value will display all the time."},  // 151
    {"Reserve (Leq)\r\n\r\nDifferenz zwischen dem Grenzwert und dem aktuellen Wert des Leq (energieäquivalenter Dauerschallpegel).\r\nEin negativer Wert zeigt eine Überschreitung des zulässigen Höchstwerts an.\r\n\r\nDieser Wert wird nur während einer Messung angezeigt.", "To Give (LEQ)\r\n\r\nDifference between the limit and the current value of the LEQ (Equivalent Continuous Sound Level).\r\nA negative value indicates the exceeding of the maximum value allowed.\r\n\r\nThis value will display only during a measurement."},  // 152
    {"Differenz zwischen dem Grenzwert des Leq (energieäquivalenter Dauerschallpegel) und dem aktuellen Wert des Kurzzeit-Leq.\r\nEin negativer Wert zeigt eine Überschreitung des zulässigen Höchstwerts an.\r\n\r\nDieser Wert wird ständig angezeigt.", "Difference between the limit of the LEQ (Equivalent Continuous Sound Level) and the current value of the Short LEQ.\r\nA negative value indicates the exceeding of the maximum value allowed.\r\n\r\nThis value will display all the time."},  // 153
    {"Reserve (Erwartungswert Leq)\r\n\r\nDifferenz zwischen dem Grenzwert des Leq (energieäquivalenter Dauerschallpegel) und dem Wert, der nach dem aktuellen Leq am Ende des Intervalls zu erwarten ist.\r\nEin negativer Wert zeigt eine Überschreitung des zulässigen Höchstwerts an.\r\n\r\nDieser Wert wird nur während einer Messung angezeigt.", "To Give (Expectation LEQ)\r\n\r\nDifference between the limit of the LEQ (Equivalent Continuous Sound Level) and of the value expected at the end of the period based on the current LEQ value.\r\nA negative value indicates the exceeding of the maximum value allowed.\r\n\r\nThis value will display only during a measurement."},  // 154
    {"Differenz zwischen dem Grenzwert des Leq (energieäquivalenter Dauerschallpegel) und dem Wert, der nach dem aktuellen Kurzzeit-Leq am Ende des Intervalls zu erwarten ist.\r\nEin negativer Wert zeigt eine Überschreitung des zulässigen Höchstwerts an.\r\n\r\nDieser Wert wird nur während einer Messung angezeigt.", "Difference between the limit of the LEQ (Equivalent Continuous Sound Level) and of the value expected at the end of the period calculated based on the current value of the Short LEQ.\r\nA negative value indicates the exceeding of the maximum value allowed.\r\n\r\nThis value will display only during a measurement."},  // 155
    {"Leq (energieäquivalenter Dauerschallpegel) über 120 Minuten\r\n\r\nDer Leq wird über einen Zeitraum von 120 Minuten gebildet. Der Wert wird nicht zurückgesetzt.\r\n\r\nDieser Wert wird nur während einer Messung angezeigt.", "LEQ (Equivalent Continuous Sound Level) 120 minutes\r\n\r\nThe LEQ (Equivalent Continuous Sound Level) is based on a period of 120 minutes. The value will not reset.\r\n\r\nThis value will display only during a measurement."},  // 156
    {"Effektivwert des Schalldruckpegels\r\n\r\nMittelungszeit: 125 Millisekunden\r\n\r\nFrequenzbewertung: %s\r\nOhne Korrekturwert", "RMS averaged SPL\r\n\r\nAveraging time: 125 milliseconds\r\n\r\nWeighting: %s\r\nWithout correction value"},  // 157
    {"Effektivwert des Schalldruckpegels\r\n\r\nMittelungszeit: eine Sekunde\r\n\r\nFrequenzbewertung: %s\r\nOhne Korrekturwert", "RMS averaged SPL\r\n\r\nAveraging time: one second\r\n\r\nWeighting: %s\r\nWithout correction value"},  // 158
    {"Höchstwert des Effektivwerts des Schalldruckpegels\r\n\r\nDieser Wert zeigt den höchsten Effektivwert des Schalldruckpegels \r\nmit der langsamen Mittelungszeit von einer Sekunde.\r\n\r\nMit der Leertaste setzen Sie den Wert auf den aktuellen Effektivwert zurück.", "Highest value of the RMS averaged SPL\r\n\r\nThis value shows the highest value of the RMS averaged SPL \r\nusing the slow averaging time of one second.\r\n\r\nUse the space bar to reset this value to the current RMS averaged SPL."},  // 159
    {"RMS %s Slow bezogen auf den Höchstwert\r\n\r\nDieser Wert zeigt die Differenz zwischen dem aktuellen RMS %s Slow und seinem Höchstwert.\r\nZum Zurücksetzen klicken", "RMS %s Slow related to its maximum value\r\n\r\nThis value shows the difference between current RMS %s Slow and its highest value.\r\nClick to reset"},  // 160
    {"Vorgaben", "Selected Configuration"},  // 161
    {"Dies ist die einzige Möglichkeit, die Funktionsprüfung nach der Messung durchzuführen.\r\nWollen Sie die Funktionsprüfung wirklich auslassen?", "This is the only opportunity to perform the verification after the measurement.\r\nDo you really want to skip the verification?"},  // 162
    {"Grenzwert: ", "Limit: "},  // 163
    {"Warnschwelle: ", "Threshold of warning: "},  // 164
    {"Letzte Kalibrierung: ", "Last calibration: "},  // 165
    {"Durchgeführt mit: ", "using: "},  // 166
    {" (ASIO)", " (ASIO)"},  // 167
    {", linker Eingang", ", left input channel"},  // 168
    {", rechter Eingang", ", right input channel"},  // 169
    {"Noch keine gültige Kalibrierung durchgeführt", "No valid SPL Calibration found."},  // 170
    {"Kalibrierung Referenzmikro: ", "Reference Mic Calibrated: "},  // 171
    {"(Kopiert von: ", "(Copied from file: "},  // 172
    {"Bestimmung der Korrekturfaktoren", "Correction Data "},  // 173
    {"Korrekturfaktoren wurden noch nicht ermittelt.", "No valid Correction Data found."},  // 174
    {"Aktuelle Parameter", "Current Settings"},  // 175
    {"Der rechnerische Maximalpegel liegt bei ", "The input can handle a max SPL of "},  // 176
    {"Daher kann das Programm den Leq und den Spitzenpegel nicht korrekt überwachen!", "Therefore the software is not able to monitor the LEQ and the PEAK correctly!"},  // 177
    {"Daher kann das Programm den Spitzenpegel nicht korrekt überwachen!", "Therefore the software is not able to monitor the PEAK correctly!"},  // 178
    {"Das Programm überwacht die Dauer der Übersteuerung \r\n und weist sie im Messprotokoll aus.", "The software will monitor the duration of clipping \r\n and will show it in the report."},  // 179
    {"Zur Abhilfe verringern Sie die Eingangsverstärkung des Mikrofoneingangs und kalibrieren Sie das Programm anschließend neu.", "To solve the problem reduce the input gain of the mic input and calibrate the software again afterwards."},  // 180
    {"Sie können auch sicherstellen, dass der Pegel die Übersteuerungsgrenze nicht erreicht. Beschreiben Sie Ihre Vorkehrungen dann in den Zeilen unten, damit sie im Messprotokoll erscheinen.", "You can also ensure that the SPL will not exceed the clipping threshold. In this case you should describe your precautions in the lines below, to show it in the report."},  // 181
    {"Server läuft: ", "Server running: "},  // 182
    {": Zwangsweise beendet", ": Forced Close"},  // 183
    {"Server angehalten", "Server stopped"},  // 184
    {nullptr, nullptr},  // 185
    {"Zwei Mikrofone zur Bestimmung der Korrekturfaktoren verwenden?\r\n\r\nDann müssen Sie die Mikrofone kalibrieren und\r\ndie Korrekturfaktoren neu ermitteln.", "Use two mics for the determination of the Correction Data?\r\n\r\nIn this case you'll need to calibrate the mics and to\r\nget the Correction Data again."},  // 186
    {"Anzahl der Mikrofone ändern", "Change the amount of mics used"},  // 187
    {"Nur ein Mikrofon zur Bestimmung der Korrekturfaktoren verwenden?\r\n\r\nDann müssen Sie die Korrekturfaktoren neu ermitteln.", "Use only one mic for the determination of the Correction Data?\r\n\r\nIn this case you need to get the Correction Data again."},  // 188
    {"Kein Eingang für das Referenzmikrofon gewählt, keine gültige Kalibrierung und keine gültigen Korrekturfaktoren vorhanden.", "No input selected for the reference mic and no valid calibration found and no valid correction data found."},  // 189
    {"Beide Mikrofone kalibrieren", "Calibrate Both Mics"},  // 190
    {"Messmikrofon kalibrieren", "Calibrate the mic used for measurement"},  // 191
    {"Eine neue Kalibrierung ist nötig", "You need to calibrate the mic(s) again"},  // 192
    {"Mikrofone kalibrieren. Letzte Kalibrierung: ", "Found valid calibration data: "},  // 193
    {"Messmikrofon kalibrieren. Letzte Kalibrierung: ", "Valid calibration data for the measurement mic: "},  // 194
    {"Noch keine Korrekturfaktoren ermittelt", "No valid correction data found"},  // 195
    {"Bitte kalibrieren Sie zuerst die Mikrofone", "Please calibrate both mics first"},  // 196
    {"Bitte kalibrieren Sie zuerst das Messmikrofon", "Please calibrate the measurement mic first"},  // 197
    {"Gültige Korrekturfaktoren vorhanden: ", "Valid correction data found: "},  // 198
    {"Das gewählte Audiogerät", "The audio device selected"},  // 199
    {"reagiert nicht.", "does not respond."},  // 200
    {"Die Messung wurde beendet.", "The measurement has been stopped."},  // 201
    {"Um die Einstellungen des Audiogeräts zu ändern,\r\nwählen Sie JA, \r\num das Programm zu beenden, wählen Sie NEIN.", "To change the audio device settings\r\nselect YES, \r\nto exit the software select NO."},  // 202
    {"Auralon-Messdatei|*.RVM", "Auralon Report|*.RVM"},  // 203
    {"Messdatei auswählen", "Select report"},  // 204
    {"Die Datei ", "The file "},  // 205
    {"enthält keine gültigen Einstellungen.", "does not contain valid settings."},  // 206
    {"Auralon", "Auralon"},  // 207
    {"Beenden", "Exit"},  // 208
    {"Einstellungen", "Settings"},  // 209
    {"Konfiguration", "Configuration"},  // 210
    {"Audioeinstellung", "Audio Device Setup"},  // 211
    {"Pegel kalibrieren", "Calibrate SPL"},  // 212
    {"Immissionsort ermitteln (Messmikrofon)", "Find Location with Highest SPL (Measurement-Mic)"},  // 213
    {"Korrekturfaktoren ermitteln", "Get Correction Data"},  // 214
    {"Grenzwerte wählen", "Select Limits"},  // 215
    {"Außerhalb einer Messung", "While not measuring"},  // 216
    {"Optionen", "Options"},  // 217
    {"Eigene Vorgaben anzeigen", "Show Custom Settings"},  // 218
    {"Vorgaben nach DIN 15905-5 anzeigen", "Show settings according to DIN 15905-5"},  // 219
    {"Zuletzt verwendete Vorgaben anzeigen", "Show the settings most recently used"},  // 220
    {"Daten und Hinweise", "Data and Hints"},  // 221
    {"Daten eingeben / Ändern", "Enter / Edit Description"},  // 222
    {"Hinweise bearbeiten", "Edit Hints"},  // 223
    {"Messung", "Measure"},  // 224
    {"Messung starten", "Start Measurement"},  // 225
    {"Unzureichender Maximalpegel", "Insufficient Headroom"},  // 226
    {"Messung beenden", "End Measurement"},  // 227
    {"Protokoll", "Report"},  // 228
    {"Protokoll anzeigen", "Show Report"},  // 229
    {"Gespeichertes Protokoll drucken", "Print Report from File"},  // 230
    {"Protokoll der letzten Messung drucken", "Print Report of the last measurement"},  // 231
    {"Protokoll einer abgestürzten Messung wiederherstellen", "Restore the report of a crashed Measurement"},  // 232
    {"Info", "Info"},  // 233
    {"Aktuelle Parameter", "Current Settings"},  // 234
    {"Audioeingang", "Audio Input"},  // 235
    {"VU-Peak-Hold zurücksetzen", "Reset VU Peak-Hold"},  // 236
    {"Die Aussteuerungsreserve reicht nicht aus, um den Grenzwert für\r\n%s zu überwachen. Eine Messung ist nicht möglich.\r\n\r\nBitte ändern Sie den Grenzwert oder wiederholen Sie die Kalibrierung.", "The headroom is not sufficient to monitor the limit of\r\n%s. No measurement possible\r\n\r\nPlease modify the limit or repeat calibration"},  // 237
    {nullptr, nullptr},  // 238
    {nullptr, nullptr},  // 239
    {"Beginn der Messung anzeigen", "Display start of measurement"},  // 240
    {"Frühere Werte anzeigen", "Display earlier values"},  // 241
    {"Frühere Werte anzeigen (schnell)", "Display earlier values (Quick)"},  // 242
    {"Spätere Werte anzeigen (schnell)", "Display later values (Quick)"},  // 243
    {"Spätere Werte anzeigen", "Display later values"},  // 244
    {"Aktuelle Werte anzeigen", "Display current values"},  // 245
    {"Immer aktuelle Werte anzeigen", "Always display current values"},  // 246
    {"Nur aktuelles Intervall anzeigen (nur bei Raster)", "Display current period only (only for fixed period)"},  // 247
    {"Klicken Sie auf eine Anzeige, um mehr über den gezeigten Wert zu erfahren", "Click on the display to get more info about the value shown"},  // 248
    {"Anzeigebereich", "Vertical display range"},  // 249
    {"Obergrenze", "Max SPL for display"},  // 250
    {"Farbe", "Color"},  // 251
    {"Linienstärke", "Line width"},  // 252
    {"Angezeigte Kurven", "Traces to show"},  // 253
    {"Kurve des Spitzenpegels", "Trace of peak value"},  // 254
    {"Kurve des Leq", "Trace of LEQ"},  // 255
    {"Kurve des Kurzzeit-Leq", "Trace of short LEQ"},  // 256
    {"Beschriftung", "Labels"},  // 257
    {"Dünn", "Thin"},  // 258
    {"Normal", "Normal"},  // 259
    {"Dick", "Thick"},  // 260
    {"Language / Sprache", "Language / Sprache"},  // 261
    {"Deutsch", "German"},  // 262
    {"Englisch", "English"},  // 263
    {"Eingang Mic: ", "Input Mic: "},  // 264
    {"Eingang Ref: ", "Input Ref: "},  // 265
    {"Es sind bereits Korrekturfaktoren vorhanden\r\n\r\nSollen diese gelöscht werden?", "Valid Correction Data Found.\r\n\r\nClear Correction Values and Data?"},  // 266
    {"Zurzeit verwendeter Eingang. Ändern Sie ihn unter EINSTELLUNGEN -> AUDIOEINSTELLUNG.", "Audio Input Channel currently used. Use SETTINGS -> AUDIO DEVICE to change."},  // 267
    {"Messung abbrechen", "Cancel Measurement"},  // 268
    {"Kalibrierung durchführen", "Perform Calibration"},  // 269
    {"Trotzdem messen", "Start Measurement"},  // 270
    {"Kalibrierung veraltet", "Calibration Out of Date"},  // 271
    {"1 Minute, Raster", "1 Minute, Fixed"},  // 272
    {"5 Minuten, Raster", "5 Minutes, Fixed"},  // 273
    {"10 Minuten, Raster", "10 Minutes, Fixed"},  // 274
    {"15 Minuten, Raster", "15 Minutes, Fixed"},  // 275
    {"30 Minuten, Raster", "30 Minutes, Fixed"},  // 276
    {"60 Minuten, Raster", "60 Minutes, Fixed"},  // 277
    {"120 Minuten, Raster", "120 Minutes, Fixed"},  // 278
    {"1 Minute, gleitend", "1 Minute, Moving"},  // 279
    {"5 Minuten, gleitend", "5 Minutes, Moving"},  // 280
    {"10 Minuten, gleitend", "10 Minutes, Moving"},  // 281
    {"15 Minuten, gleitend", "15 Minutes, Moving"},  // 282
    {"30 Minuten, gleitend", "30 Minutes, Moving"},  // 283
    {"60 Minuten, gleitend", "60 Minutes, Moving"},  // 284
    {"120 Minuten, gleitend", "120 Minutes, Moving"},  // 285
    {"Datei nicht gefunden:", "File not found:"},  // 286
    {"Protokoll laden", "Load from file"},  // 287
    {"Als CSV- oder Textdatei exportieren", "Export to CSV or text file"},  // 288
    {"Protokoll drucken", "Print report"},  // 289
    {"Dieses Fenster schließen", "Close this window"},  // 290
    {"Anzeige", "Display"},  // 291
    {"Offizielles Protokoll", "Report"},  // 292
    {"Einzelwerte", "Single values"},  // 293
    {"Grafik", "Graphic"},  // 294
    {"Optionen", "Options"},  // 295
    {"Kurven", "Traces"},  // 296
    {"Werte", "Values"},  // 297
    {"ALLES", "FULL"},  // 298
    {"Durchgehende Bereichsmarkierung", "Solid Range Marker"},  // 299
    {"Ort mit dem höchsten Pegel suchen (Referenzmikrofon)", "Locate the location with the highest SPL (Ref-Mic)"},  // 300
    {"Höchster Spitzenpegel der laufenden Messung", "Highest Peak Value of the current Measurement"},  // 301
    {"Datum:", "Date:"},  // 302
    {"Zeitpunkt:", "Time:"},  // 303
    {"Höchster Spitzenpegel des laufenden Zeitraums", "Highest Peak Value of the current Period"},  // 304
    {"Uhrzeit anzeigen", "Show Current Time"},  // 305
    {"Messdauer anzeigen", "Show Duration of Measurement"},  // 306
    {"Restzeit anzeigen", "Show Count Down"},  // 307
    {"Messdauer", "Duration of the Measurement"},  // 308
    {"Fortlaufend", "Continuous"},  // 309
    {"Ein Intervall", "One Interval"},  // 310
    {"10 Minuten", "10 Minutes"},  // 311
    {"30 Minuten", "30 Minutes"},  // 312
    {"Eine Stunde", "One hour"},  // 313
    {nullptr, nullptr},  // 314
    {nullptr, nullptr},  // 315
    {"Messen", "Measure"},  // 316
    {"Maximalpegel unter dem Grenzwert!", "Max SPL below Limit!"},  // 317
    {"Beginn der nächsten Stunde", "Start of next hour"},  // 318
    {"Beginn dieser Stunde", "Start of this hour"},  // 319
    {"Eine Stunde später", "One hour later"},  // 320
    {"Eine Stunde früher", "One hour earlier"},  // 321
    {"Nächster markierter Eintrag", "Next marked entry"},  // 322
    {"Vorheriger markierter Eintrag", "Previous marked entry"},  // 323
    {"Eingang", "Input"},  // 324
    {"Eingangszuordnung", "Input Assignment"},  // 325
    {"Ausgang (rosa Rauschen zum Einmessen)", "Output (pink noise for setup)"},  // 326
    {"Erweitertes Wave-Format verwenden", "Use extended wave format"},  // 327
    {"Hochauflösende Abtastung verwenden (32 Bit)", "Use high resolution sampling (32 bit)"},  // 328
    {"Einstellungen Windows-Wave-Treiber", "Windows Wave Driver Settings"},  // 329
    {"Audioeinstellung", "Audio Device Setup"},  // 330
    {"Windows Audio", "Windows Audio"},  // 331
    {"ASIO", "ASIO"},  // 332
    {"Audiomodus", "Audio Mode"},  // 333
    {"ASIO-Einstellungen", "ASIO Audio Setup"},  // 334
    {"Gerät", "Device"},  // 335
    {"Eingang Messmikrofon (Messung während der Veranstaltung)", "Main Mic Input (Measurement during Event)"},  // 336
    {"Eingang zweites Mikrofon (Ermittlung des Korrekturwerts)", "Second Mic Input (Measurement of Correction)"},  // 337
    {"Treibereinstellungen öffnen", "Open Driver Control Panel"},  // 338
    {"Achtung: Es werden alle ASIO-Geräte aufgeführt.", "Caution: All ASIO devices will be listed."},  // 339
    {"Um Probleme zu vermeiden, wählen Sie bitte nur ein Gerät,", "To avoid problems, please choose only a device,"},  // 340
    {"das angeschlossen und betriebsbereit ist.", "which is currently connected and working."},  // 341
    {"Eingang Messmikrofon", "Input Measurement Mic"},  // 342
    {nullptr, nullptr},  // 343
    {nullptr, nullptr},  // 344
    {"Kommunikation", "Communication"},  // 345
    {"TCP/IP-Server aktivieren", "Activate TCP/IP Server"},  // 346
    {"IP-Adressen aktivieren", "Activate IP Addresses"},  // 347
    {nullptr, nullptr},  // 348
    {nullptr, nullptr},  // 349
    {nullptr, nullptr},  // 350
    {"Warnschwelle Spitzenpegel (dB)", "Warning Peak (dB)"},  // 351
    {"Grenzwert Spitzenpegel (dB)", "Maximum Peak (dB)"},  // 352
    {"Warnschwelle LEQ (dB)", "Warning LEQ (dB)"},  // 353
    {"Grenzwert LEQ (dB)", "Maximum LEQ (dB)"},  // 354
    {"Angezeigte Nachkommastellen", "Number of decimal places to display"},  // 355
    {"Messvorschrift wählen", "Select Measurement Parameters and Limits"},  // 356
    {"Keine Nachkommastelle", "No decimal places"},  // 357
    {"Eine Nachkommastelle", "One decimal place"},  // 358
    {"Zwei Nachkommastellen", "Two decimal places"},  // 359
    {"Webserver-Information", "Web - Server Information"},  // 360
    {"Eigene IP-Adresse:", "My IP - Address:"},  // 361
    {"Eigene IP-Adressen:", "My IP - Addresses:"},  // 362
    {"Webserver ausgeschaltet\r\n\r\nUnter „Einstellungen -> Optionen -> Kommunikation“\r\nkönnen Sie den Webserver einschalten.", "Web server disabled\r\n\r\nUse Settings -> Options -> Communication\r\nto enable the web server."},  // 363
    {"Verbundene Clients: ", "Clients currently connected: "},  // 364
    {nullptr, nullptr},  // 365
    {"Sonstiges", "Options"},  // 366
    {"Aufzeichnung", "Logging"},  // 367
    {"Dateinamen von Auralon erzeugen lassen", "Let Auralon create the filename"},  // 368
    {"Ordner wählen", "Select Directory"},  // 369
    {"Festen Dateinamen verwenden", "Use fixed filename"},  // 370
    {"Dateinamen festlegen", "Set filename to use"},  // 371
    {"Beim Programmstart Messung mit eigenen Einstellungen starten", "Start measurement using custom settings on startup"},  // 372
    {"Speicherintervall für Pegelverlauf und Werte", "Logging interval used for graphic and values"},  // 373
    {"1 Sekunde", "1 Second"},  // 374
    {"2 Sekunden", "2 Seconds"},  // 375
    {"5 Sekunden", "5 Seconds"},  // 376
    {"10 Sekunden", "10 Seconds"},  // 377
    {"20 Sekunden", "20 Seconds"},  // 378
    {"30 Sekunden", "30 Seconds"},  // 379
    {"1 Minute", "1 Minute"},  // 380
    {"2 Minuten", "2 Minutes"},  // 381
    {"5 Minuten", "5 Minutes"},  // 382
    {"Ordner", "Folder"},  // 383
    {"Datei", "File"},  // 384
    {"Zeitpunkt der Kalibrierung prüfen", "Check Calibration Timestamp"},  // 385
    {"Aussteuerungsreserve prüfen", "Check Headroom"},  // 386
    {"Funktionsprüfung nach der Messung", "Verification after the measurement"},  // 387
    {"Prüfungen", "Checks"},  // 388
    {"Einstellung Spitzenpegelmessung", "Setup Peak - Measurement"},  // 389
    {"Frequenzbewertung", "Weighting Filter"},  // 390
    {"Bewertung dB(A)", "Weighting dB(A)"},  // 391
    {"Bewertung dB(C)", "Weighting dB(C)"},  // 392
    {"Keine Bewertung (Z)", "No Weighting (Z)"},  // 393
    {"Zeitbewertung", "Averaging"},  // 394
    {"Peak (42 µs/1,5 s)", "Peak (42 µs/1.5 s)"},  // 395
    {"Impuls (35 ms/1,5 s)", "Impulse (35 ms/1.5 s)"},  // 396
    {"Fast (125 ms)", "Fast (125 ms)"},  // 397
    {"Slow (1 s)", "Slow (1 s)"},  // 398
    {"Einstellung Leq-Messung", "Setup Leq Measurement"},  // 399
    {"Mittelung Kurzzeit-Leq", "Averaging short term Leq"},  // 400
    {"Mittelung und Modus Leq", "Averaging and Mode Leq"},  // 401
    {"Grenzwerte", "Limits"},  // 402
    {"Abbrechen", "Cancel"},  // 403
    {"Vorgabe", "Preset"},  // 404
    {"Vorgabe in Datei speichern", "Save Preset to File"},  // 405
    {"Vorgabe aus Datei laden", "Load Preset from File"},  // 406
    {"Schließen ohne Speichern", "Close Window without Saving"},  // 407
    {"Speichern und schließen", "Save Changes and Close Window"},  // 408
    {"Keine Anzeige", "No Display"},  // 409
    {"Kurzzeit-Leq", "Leq Short Term"},  // 410
    {"Leq dB", "Leq dB"},  // 411
    {"Leq in Prozent", "Leq percentage"},  // 412
    {"Prognose auf Basis des Leq", "Preview based on Leq"},  // 413
    {"Prognose auf Basis beider Leq-Werte", "Preview based on both Leq values"},  // 414
    {"Höchster Kurzzeit-Leq", "Maximum Leq Short Term"},  // 415
    {"Höchster Leq", "Maximum Leq"},  // 416
    {"Leq: Abstand zum Grenzwert", "Leq Difference to Limit"},  // 417
    {"Kurzzeit-Leq: Abstand zum Grenzwert", "Leq Short Time Difference to Limit"},  // 418
    {"Prognose: Abstand zum Grenzwert (Leq)", "Preview Difference based on Leq"},  // 419
    {"Prognose: Abstand zum Grenzwert (beide Leq-Werte)", "Preview Difference based on both Leq values"},  // 420
    {"Leq 120 Minuten (kumuliert)", "Leq 120 Minutes accumulated"},  // 421
    {"RMS %s Fast (Mittelung 125 ms)", "RMS %s Fast (Average 125 ms)"},  // 422
    {"RMS %s Slow (Mittelung 1 Sekunde)", "RMS %s Slow (Average 1 Second)"},  // 423
    {"Benutzerverwaltung nicht verfügbar", "User Management not available"},  // 424
    {"Start", "Start"},  // 425
    {"Ende", "End"},  // 426
    {"Anwenden", "Apply"},  // 427
    {"Anzeige", "Display"},  // 428
    {"Rahmen zeichnen", "Draw Frames"},  // 429
    {"Kalibrierung", "Calibration"},  // 430
    {"***", "***"},  // 431
    {"Auf vorhandene Korrekturwerte prüfen", "Check for existing Correction - Data"},  // 432
    {"Beim Programmstart prüfen", "Check on Start - Up"},  // 433
    {"Beim Öffnen der Einstellungen prüfen", "Check when entering Setup"},  // 434
    {"Dateiverwaltung", "File Handling"},  // 435
    {"Überschreiben vorhandener Dateien bestätigen", "Confirm Overwrite of Existing File"},  // 436
    {"Farben für den Ausdruck", "Colors used for Print - Out"},  // 437
    {"LEQ", "LEQ"},  // 438
    {"KURZZEIT-LEQ", "LEQ SHORT TERM"},  // 439
    {"SPITZENPEGEL", "PEAK"},  // 440
    {"RASTER", "GRID"},  // 441
    {"Haltezeit der Spitzenwertanzeige", "VU Meter Peak Release Time"},  // 442
    {"Beschreibung der Messung", "Description of the Measurement"},  // 443
    {"Ein Klick auf die Anzeige zeigt Einzelheiten zum angezeigten Wert", "Click on Display to show Details of the Value assigned"},  // 444
    {"Darstellung des LEQ-Zeitraums", "Visualization of the LEQ - Period"},  // 445
    {"Fortschrittsbalken anzeigen", "Show Progress - Bar"},  // 446
    {"250 ms", "250 ms"},  // 447
    {"500 ms", "500 ms"},  // 448
    {"1 Sekunde", "1 Second"},  // 449
    {"2 Sekunden", "2 Seconds"},  // 450
    {"3 Sekunden", "3 Seconds"},  // 451
    {"4 Sekunden", "4 Seconds"},  // 452
    {"5 Sekunden", "5 Seconds"},  // 453
    {"Unbegrenzt (Spitzenwert halten)", "Infinite (Peak Hold)"},  // 454
    {"Anzeige blinken lassen", "Flash the Display"},  // 455
    {"In den Vordergrund holen", "Bring to Front"},  // 456
    {"Schwelle", "Threshold"},  // 457
    {"Optische Info", "Visual Indication"},  // 458
    {"Kein Blinken", "No Flashing"},  // 459
    {"Blinken ab 0 dB unter dem Grenzwert", "Flashing starts 0 dB below Limit"},  // 460
    {"Blinken ab 1 dB unter dem Grenzwert", "Flashing starts 1 dB below Limit"},  // 461
    {"Blinken ab 2 dB unter dem Grenzwert", "Flashing starts 2 dB below Limit"},  // 462
    {"Blinken ab 3 dB unter dem Grenzwert", "Flashing starts 3 dB below Limit"},  // 463
    {"Blinken ab 5 dB unter dem Grenzwert", "Flashing starts 5 dB below Limit"},  // 464
    {"Nicht in den Vordergrund holen", "Do not bring to front"},  // 465
    {"Aktuelle Größe", "Current Size"},  // 466
    {"Aktuelle Größe (immer im Vordergrund)", "Current Size (Stay on Top)"},  // 467
    {"Vollbild", "Full Screen"},  // 468
    {"Vollbild (immer im Vordergrund)", "Full Screen (Stay on Top)"},  // 469
    {"10 dB unter dem Grenzwert", "10 dB below limit"},  // 470
    {"5 dB unter dem Grenzwert", "5 dB below limit"},  // 471
    {"3 dB unter dem Grenzwert", "3 dB below limit"},  // 472
    {"2 dB unter dem Grenzwert", "2 dB below limit"},  // 473
    {"1 dB unter dem Grenzwert", "1 dB below limit"},  // 474
    {"Grenzwert erreicht", "Limit reached"},  // 475
    {"Warnschwelle erreicht", "Warning level reached"},  // 476
    {"Wählen Sie die gewünschte Mikrofonkonfiguration", "Select the Configuration of Microphones you want to use"},  // 477
    {nullptr, nullptr},  // 478
    {"Mikrofonkonfiguration", "Mic Configuration"},  // 479
    {"Anordnung der Aussteuerungsanzeigen", "Assignment of the VU Meter"},  // 480
    {"Ein Messmikrofon", "One Microphone"},  // 481
    {"Ein Messmikrofon und ein Referenzmikrofon", "One Mic for Measurement and one for Reference"},  // 482
    {"Nach Funktion: Messung links, Referenz rechts", "VU - Left: Measurement, VU - Right: Reference"},  // 483
    {"Nach Funktion: Referenz links, Messung rechts", "VU - Left: Reference, VU - Right: Measurement"},  // 484
    {"Nach Eingangskanalzuordnung", "According to Input Assignment"},  // 485
    {nullptr, nullptr},  // 486
    {"Eingangskanal.", "Input Channel."},  // 487
    {nullptr, nullptr},  // 488
    {"mit zwei Mikrofonen. In diesem Fall können Sie die Mikrofone hier", "by using two Mics. In this case you can assign the Mics"},  // 489
    {"den beiden Seiten der Aussteuerungsanzeige zuordnen.", "to each side of the VU Meter using this setting."},  // 490
    {"Gerät nicht angeschlossen", "Device not connected"},  // 491
    {"Art der Kalibrierung wählen", "Select Calibration Mode"},  // 492
    {"Angaben eingeben", "Enter Data"},  // 493
    {"Nennpegel eingeben", "Enter the nominal Level"},  // 494
    {"Referenzpegel messen", "Measure Reference Level"},  // 495
    {"Messmikrofon kalibrieren", "Calibrate Measurement Mic"},  // 496
    {"Kalibrierung prüfen", "Verify Calibration"},  // 497
    {"Referenzmikrofon kalibrieren", "Calibrate Reference Mic"},  // 498
    {"Setzen Sie den Kalibrator auf das Mikrofon", "Apply the calibrator to the mic,"},  // 499
    {"und schalten Sie ihn ein.", "and activate the calibrator."},  // 500
    {"KALIBRIERUNG MESSMIKROFON", "CALIBRATING MEASUREMENT MIC"},  // 501
    {"KALIBRIERUNG REFERENZMIKROFON", "CALIBRATING REFERENCE MIC"},  // 502
    {"Letzte Kalibrierung Messmikrofon: ", "Last calibration measurement mic: "},  // 503
    {"Keine Kalibrierdaten für das Messmikrofon", "No calibration data for measurement mic"},  // 504
    {"Letzte Kalibrierung Referenzmikrofon: ", "Last calibration reference mic: "},  // 505
    {"Keine Kalibrierdaten für das Referenzmikrofon", "No calibration data for reference mic"},  // 506
    {"Parameterinformation", "Parameter info"},  // 507
    {"Bitte verwenden Sie als Dezimalzeichen ", ""},  // 508
    {"einen Punkt.", "Please use a dot as decimal-separator."},  // 509
    {"ein Komma.", "Please use a comma as decimal-separator."},  // 510
    {"Bitte prüfen Sie das Ausgangssignal und die Verkabelung.", "Please check the output signal and the wiring."},  // 511
    {"Prüfen Sie Sitz und Funktion des Kalibrators.", "Check seating and function of the calibrator."},  // 512
    {"Berechneter Maximalpegel (ohne Korrektur)", "Calculated maximum level (without correction)"},  // 513
    {"Typ und Seriennummer des verwendeten Kalibrators", "Type and serial-number of the calibrator used"},  // 514
    {"Typ, Seriennummer und Genauigkeitsklasse des Schallpegelmessers", "Type, serial-number and accuracy-class of the SPL meter"},  // 515
    {"Kalibrierung Messmikrofon", "Calibration of the measurement-mic"},  // 516
    {"Kalibrierung Referenzmikrofon", "Calibration of the reference-mic"},  // 517
    {"Stellen Sie das Messmikrofon an der", "Position the measurement-mic at the"},  // 518
    {"Stellen Sie das Referenzmikrofon an der", "Position the reference-mic at the"},  // 519
    {"Position des Schallpegelmessers auf.", "position of the SPL meter."},  // 520
    {"Spielen Sie den Sinuston bitte erneut ab.", "Please replay the sine-wave again."},  // 521
    {"Bitte schalten Sie den Kalibrator ein.", "Please activate the calibrator."},  // 522
    {"Einzelheiten finden Sie in der Anleitung des Kalibrators.", "See the manual of the calibrator for details."},  // 523
    {"Setzen Sie den Kalibrator auf das Referenzmikrofon", "Apply the calibrator to the reference-mic"},  // 524
    {"Setzen Sie den Kalibrator auf das Messmikrofon", "Apply the calibrator to the measurement-mic"},  // 525
    {"Klicken Sie anschließend auf KALIBRIERUNG STARTEN", "Afterwards click on START CALIBRATION"},  // 526
    {"Der berechnete Maximalpegel beträgt ", "The calculation of the maximum level yields "},  // 527
    {"Der Crestfaktor beträgt: ", "The crest-factor yields: "},  // 528
    {"Ein idealer Sinuston hat einen Crestfaktor von 3,0 dB.", "The crest-factor of an ideal sine-wave yields 3.0 dB."},  // 529
    {"Klicken Sie auf WEITER, um die Kalibrierdaten zu übernehmen.", "To apply the calibration data click NEXT."},  // 530
    {"Klicken Sie auf WIEDERHOLEN, um die Kalibrierung zu wiederholen.", "To repeat the calibration click REPEAT."},  // 531
    {"Klicken Sie auf VERWENDEN, um die Kalibrierdaten zu übernehmen.", "To apply the calibration data click APPLY."},  // 532
    {"Klicken Sie auf WIEDERHOLEN, um die Kalibrierung zu wiederholen.", "To repeat the calibration click REPEAT."},  // 533
    {"Die Einstellungen der Kalibrierung vor der Messung gelten auch für die Funktionsprüfung nach dem Ende der Messung:", "The settings used for the calibration before the measurement will also be used for the verification after the end of the measurement:"},  // 534
    {"Ermittelt durch Vergleich mit ", "Calculated by comparing to "},  // 535
    {"Verglichen bei einem Pegel von: ", "Compared using a level of: "},  // 536
    {"Kalibrierung mit Kalibrator ", "Calibrate using a calibrator "},  // 537
    {"Verwendeter Referenzpegel: ", "Level-Reference used: "},  // 538
    {"MESSMIKROFON", "MEASUREMENT-MIC"},  // 539
    {"REFERENZMIKROFON", "REFERENCE-MIC"},  // 540
    {"Einzelheiten entnehmen Sie bitte der Anleitung des Kalibrators.", "Please consult the manual of the calibrator for details."},  // 541
    {"Klicken Sie danach auf KALIBRIERUNG STARTEN", "Click on START CALIBRATION afterwards"},  // 542
    {"Anzeige des Schallpegelmessers", "Reading of the SPL meter"},  // 543
    {"Suchen Sie einen Ort im Direktschallfeld des Lautsprechers (1 bis 3 m Abstand zum Lautsprecher). Stellen Sie den Schallpegelmesser dort auf und wählen Sie A-Bewertung und die Zeitbewertung SLOW (RMS).\r\nSpielen Sie einen Sinuston mit 1 kHz ab. Stellen Sie den Pegel so ein, dass der Schallpegelmesser zwischen 80 und 95 dB(A) anzeigt.\r\nWarten Sie, bis die Anzeige stabil ist, und tragen Sie den angezeigten Wert in das Eingabefeld ein. Klicken Sie auf WEITER, um fortzufahren.", "Locate a position in the direct-sound area of the speaker (1-3 m distance to the speaker). Position the SPL meter at this location and select A-Weighting and SLOW (RMS) averaging.\r\nReplay a sine-wave with a frequency of 1 kHz. Adjust the level in a way that the SPL-meter will read between 80 and 95 dB(A).\r\nWait until the reading gets stable and type the reading in the edit-area. To continue click NEXT."},  // 544
    {"Kalibrierung mit", "Calibrate using"},  // 545
    {"Akustikkalibrator / Pistonphon (DIN 15905-5)", "Acoustic calibrator / pistonphone (DIN 15905-5)"},  // 546
    {"Vergleichsmessung mit Schallpegelmesser", "Comparison with the reading of a SPL-Meter"},  // 547
    {"Welches Mikrofon möchten Sie kalibrieren?", "Which mic do you want to calibrate?"},  // 548
    {"Nur das Messmikrofon (M) kalibrieren", "Calibrate the measurement-mic (M) only"},  // 549
    {"Beide Mikrofone kalibrieren (M + R)", "Calibrate both mics (M + R)"},  // 550
    {"Nur das Referenzmikrofon (R) kalibrieren", "Calibrate the reference-mic (R) only"},  // 551
    {"Bezeichnung und Seriennummer des verwendeten Kalibrators.", "Description and serial-number of the calibrator used."},  // 552
    {"Bitte geben Sie den Nennpegel des Kalibrators ein:", "Please enter the nominal level of the calibrator:"},  // 553
    {"Schließen Sie die Eingabe mit WEITER ab", "Finish your input by clicking on NEXT"},  // 554
    {"gegenüber der Kalibrierung vom %s.\r\n\r\nKlicken Sie auf ABBRECHEN, um diese Funktionsprüfung zu verwerfen,\r\nauf WIEDERHOLEN, um sie erneut durchzuführen,\r\noder auf VERWENDEN, um sie zu übernehmen.", "from the calibration obtained %s.\r\n\r\nClick on CANCEL to discard this verification,\r\nto repeat the verification, click on REPEAT,\r\nor click on APPLY to use the verification."},  // 555
    {"Information zur Funktionsprüfung", "Verification result"},  // 556
    {"Die Funktionsprüfung ergibt eine Abweichung von ", "The verification yields a difference of "},  // 557
    {"erreicht die obere Pegelgrenze von %s dB nicht.", "does not reach the upper level limit of %s dB."},  // 558
    {"Maximalpegel zu niedrig", "Maximum Level not reached"},  // 559
    {"Der berechnete Maximalpegel von %s dB", "The calculated maximum level of %s dB"},  // 560
    {"Kalibrierung starten", "Start Calibration"},  // 561
    {"Weiter", "Next"},  // 562
    {"Wiederholen", "Again"},  // 563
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
    {"Klicken Sie auf WEITER, um den Pegel des rosa Rauschens einzustellen", "Click on NEXT to set the level of the pink-noise"},  // 578
    {"Starten Sie das rosa Rauschen und klicken Sie auf WEITER.", "Start the pink-noise and click on NEXT."},  // 579
    {"Korrekturwert A-Bewertung ", "Correction value A weighting "},  // 580
    {"Korrekturwert C-Bewertung ", "Correction value C weighting "},  // 581
    {"Messung am Ort mit dem höchsten Pegel (Immissionsort)", "Measurement at the position with the highest SPL"},  // 582
    {"Pegelvergleich mit zwei Mikrofonen", "Compare SPL using two microphones"},  // 583
    {"Klicken Sie auf WEITER, um die Messung zu starten.", "To start the measurement click NEXT."},  // 584
    {"Klicken Sie erst nach dem Start des rosa Rauschens auf WEITER.", "Click on NEXT only after starting the pink noise."},  // 585
    {"Stellen Sie, falls noch nicht geschehen, beide Mikrofone", "If not done yet, place the both microphones"},  // 586
    {"an ihren Positionen auf.", "on their positions."},  // 587
    {"Wenn der Pegel richtig eingestellt ist, klicken Sie auf WEITER.", "When the level is correctly set, then click on NEXT."},  // 588
    {"Bitte wählen Sie eine Datei.", "Please select a file."},  // 589
    {"Zeitpunkt der Messung: ", "Time of Measurement: "},  // 590
    {"Immissionsort: ", "Location of immission: "},  // 591
    {"Messort: ", "Location of measurement: "},  // 592
    {"Zugriff auf die Datei nicht möglich: ", "Unable to access the file: "},  // 593
    {"Korrekturwerte berechnet", "Correction values calculated"},  // 594
    {"Klicken Sie auf OK, um die Werte zu übernehmen,", "To use the values click OK,"},  // 595
    {"oder auf ABBRECHEN, um sie zu verwerfen.", "to discard the values click CANCEL."},  // 596
    {"Pegelvergleich mit zwei Mikrofonen", "Compare SPL using two microphones"},  // 597
    {"Bei dieser Messung werden zwei Mikrofone gleichzeitig verwendet.", "This measurement uses two mics at the same time."},  // 598
    {"Ein Mikrofon für die Messung (Messmikrofon M), das andere am", "One mic for the measurement (measurement-mic M) and the other on at"},  // 599
    {"lautesten Punkt (Referenzmikrofon R), um die Differenz zu ermitteln.", "the location with the highest SPL (reference R) to get the difference."},  // 600
    {"Prüfen Sie an der Aussteuerungsanzeige, ob jedes Mikrofon", "Please use the VU meter to verify that each microphone is"},  // 601
    {"am richtigen Eingang angeschlossen ist.", "assigned to the correct input."},  // 602
    {"Ist die Zuordnung richtig, klicken Sie auf „Weiter“.", "If the assignment is correct, click on NEXT to continue."},  // 603
    {"Der Pegel des Eingangssignals liegt unter -60 dB(FS).", "The level of the current input signal is below -60 dB(FS)."},  // 604
    {"Erste Messung", "The First Measurement"},  // 605
    {"Die Messung läuft! Jede Änderung oder Störung", "Measurement in progress! Any change or interference"},  // 606
    {"macht die Messung ungültig.", "will void the measurement."},  // 607
    {"Stellen Sie das Messmikrofon (M) am Immissionsort auf,", "Place the measurement-mic (M) at the location relevant for immission,"},  // 608
    {"also am lautesten Punkt, den das Publikum erreichen kann.", "which is the location accessible by the public with the highest SPL."},  // 609
    {"Verwenden Sie die interne Rauschquelle von Auralon (rosa Rauschen)", "Use the Auralon's internal pink-noise source"},  // 610
    {"Sie können das rosa Rauschen jetzt unterbrechen,", "You might interrupt the pink noise now, but"},  // 611
    {"verändern Sie aber keine Lautstärkeeinstellung für das rosa Rauschen.", "do not change any volume settings related to the pink noise."},  // 612
    {"Verfahren zur Bestimmung der Korrekturwerte wählen", "Choose the Method of Determination of the Correction Values"},  // 613
    {"Messung nacheinander mit einem Mikrofon", "Serial measurement using one mic"},  // 614
    {"Werte direkt eingeben (ohne Messung)", "Enter values directly (no measurement)"},  // 615
    {"Werte aus einer anderen Messdatei übernehmen", "Import the values from another report-file"},  // 616
    {"Keine Korrekturwerte verwenden", "Do not use correction values"},  // 617
    {"Bitte wählen Sie ein Verfahren und klicken Sie auf „Weiter“", "Please select and use the button NEXT to continue"},  // 618
    {"Beschreibung des Immissionsortes (lautester Punkt)", "Describe the location relevant for immission (loudest location)"},  // 619
    {"An dieser Stelle befindet sich das Referenzmikrofon (R)", "Place the reference-mic (R) at this location"},  // 620
    {"während der Bestimmung der Korrekturwerte.", "during the measurement of the correction values."},  // 621
    {"Hinweis: Die erste Zeile muss mindestens sechs Zeichen enthalten.", "Hint: The first line must contain at least six characters."},  // 622
    {"Beschreiben Sie Ihr Berechnungsverfahren", "Describe your calculation method"},  // 623
    {"Korrekturwert LCpeak:", "LCpeak correction value:"},  // 624
    {"Korrekturwert LEQ:", "LEQ correction value:"},  // 625
    {"Klicken Sie auf „Weiter“, um die Eingabe abzuschließen", "Click on NEXT to finish your input"},  // 626
    {"Beschreibung des Ersatzimmissionsortes (Messposition)", "Describe the position of the measurement-mic"},  // 627
    {"An dieser Stelle befindet sich das Messmikrofon (M) während der", "used during the show."},  // 628
    {"Durchführung der Messung.", ""},  // 629
    {"Messung an der endgültigen Position des Messmikrofons", "Measurement at the final Position of the Measurement-Mic"},  // 630
    {"Bringen Sie das Messmikrofon an die Messposition, an der es während der", "Place the measurement-mic at the location used for the measurement"},  // 631
    {"Veranstaltung misst. Achten Sie auf eine sichere und stabile Befestigung.", "during the show. Please take care of safe and stable fastening."},  // 632
    {"Geben Sie das rosa Rauschen unbedingt mit demselben Pegel wieder", "Make sure to replay the pink-noise with the same level"},  // 633
    {"wie bei der Messung am Immissionsort.", "as used during the measurement at the location of immission."},  // 634
    {"Bestimmungsverfahren wählen", "Select Determination Method"},  // 635
    {"Daten Immissionsort", "Place of relevant immission"},  // 636
    {"Erste Messung am Immissionsort", "First measurement location of immission"},  // 637
    {"Daten Ersatzimmissionsort", "Location of measurement"},  // 638
    {"Messung an der endgültigen Messposition", "Measurement final place"},  // 639
    {"Berechnung und Werte", "Calculation and values"},  // 640
    {"Angaben zur Messung ", "Info about the measurement "},  // 641
    {"Ergebnisse prüfen", "Verify results"},  // 642
    {"Messung mit zwei Mikrofonen", "Measurement using two mics"},  // 643
    {"Datei auswählen", "Select the file"},  // 644
    {"Veranstaltung", "Event"},  // 645
    {"Name der Veranstaltung", "Name of the event"},  // 646
    {"Veranstalter", "Organizer"},  // 647
    {"Veranstaltungsort", "Location"},  // 648
    {"Straße", "Street"},  // 649
    {"PLZ / Ort", "Postal-code / City"},  // 650
    {"Beginn und Ende der Veranstaltung", "Start and end of the event"},  // 651
    {"Beschreibung der Veranstaltung (Ablauf)", "Description of the event (schedule)"},  // 652
    {"Beschallungsanlage und Betreiber", "PA System and Operator"},  // 653
    {"Messstelle", "Measuring company"},  // 654
    {"Verfasser des Protokolls", "Signatory of the report"},  // 655
    {"Telefon / E-Mail", "Phone/ Mail"},  // 656
    {"Betreiber der Beschallungsanlage", "Operator(s) of the PA-system"},  // 657
    {"Beschreibung der eingesetzten Beschallungsanlage (Art, Aufstellung)", "Description of the PA-system used (Kind, placement)"},  // 658
    {"Fett: Pflichtangaben nach DIN 15905-5", "Bold: Required fields according to DIN 15905-5"},  // 659
    {"Aus Datei importieren", "Import from File"},  // 660
    {"Importieren", "Start Import"},  // 661
    {"Zu importierende Daten", "Select Data to Import"},  // 662
    {"Beschallungsanlage und Betreiber", "PA-system and operator"},  // 663
    {"Veranstaltungsdaten", "Event data"},  // 664
    {"Alle Daten", "All data"},  // 665
    {"Beginn: ", "Start: "},  // 666
    {"Bitte wählen Sie eine Datei aus", "Please select a file"},  // 667
    {"Daten für das Messprotokoll", "Enter the Data for the Report"},  // 668
    {"Es sind höchstens 25 Zeilen möglich", "The amount of lines is limited to 25"},  // 669
    {"Hinweise für das Messprotokoll eingeben", "Enter Hints for the Report"},  // 670
    {"Per E-Mail senden", "Send via email"},  // 671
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
    {"Suchen", "Search"},  // 684
    {"CSV-Export Einstellungen", "Settings CSV Export"},  // 685
    {"Trennzeichen für die Daten", "Value Separator"},  // 686
    {"Exportieren", "Start Export"},  // 687
    {"Dezimaltrenner", "Decimal separator"},  // 688
    {"Beschriftung als erste Zeile exportieren", "First row contains labels"},  // 689
    {"Zu exportierende Werte", "Select values for export"},  // 690
    {"Zieldatei", "Target file"},  // 691
    {"Punkt (.)", "Dot (.)"},  // 692
    {"Komma (,)", "Comma (,)"},  // 693
    {"Dateiname auswählen", "Set file name for export"},  // 694
    {"Semikolon (;)", "Semicolon (;)"},  // 695
    {"Tabulator", "Tabulator"},  // 696
    {"Leerzeichen", "Space"},  // 697
    {"Drucken", "Print"},  // 698
    {"Parameter für den Ausdruck", "Print Settings"},  // 699
    {"Messung", "Measurement"},  // 700
    {"Protokoll", "Report"},  // 701
    {"Einzelwerte", "Single Values"},  // 702
    {"Pegelverlauf", "Graph"},  // 703
    {"Protokoll drucken", "Print report"},  // 704
    {"Leq120 im Protokoll ausgeben", "Show Leq120 in the Report"},  // 705
    {"Einzelwerte drucken", "Print single values"},  // 706
    {"Überschreitungen markieren", "Mark overruns"},  // 707
    {"Pegelverlauf drucken", "Print graph"},  // 708
    {"Farbig drucken", "Print coloured"},  // 709
    {"LEQ (gesamt)", "LEQ (full)"},  // 710
    {"LEQ (äquivalenter Dauerschallpegel) der gesamten Messung\r\nDieser LEQ-Wert bezieht sich auf den gesamten Verlauf der Messung.\r\n\r\nDer Wert wird nur während einer Messung angezeigt", "LEQ (Equivalent Continuous Sound Level) of the whole measurement\r\nThis LEQ value is related to the whole run of the measurement.\r\n\r\nThis value will display only during a measurement"},  // 711
    {"Die ASIO-Soundkarte nutzt eine Samplerate von ", "The selected ASIO I/O device uses a sampling rate of "},  // 712
    {"Samples/sek", "samples/s"},  // 713
    {"Auralon kann nur mit einer Samplerate von 48000 Samples/s korrekt arbeiten", "Auralon supports a sampling rate of 48000 samples/s only."},  // 714
    {"ASIO-Audio:", "ASIO-Audio:"},  // 715
    {"LEQ der gesamten Messung", "LEQ of the whole measurement"},  // 716
    {"Minuten", "minutes"},  // 717
    {"Keine gültigen Daten", "no valid data"},  // 718
    {"Angaben zur Veranstaltung", "Data of the event"},  // 719
    {"Datum der Veranstaltung", "Date of the event"},  // 720
    {"Beginn und Ende", "Start and end"},  // 721
    {"Angaben zur Messung", "Data of the measurement"},  // 722
    {"Beginn der Messung", "Measurement started"},  // 723
    {"Ende der Messung", "Measurement ended"},  // 724
    {"Immissionsort", "Relevant location of immission"},  // 725
    {"Ersatzimmissionsort (Messpunkt)", "Location of measurement"},  // 726
    {"Korrekturwerte übernommen aus", "Correction copied from"},  // 727
    {"Korrekturfaktoren", "Correction factors"},  // 728
    {"Die Korrekturfaktoren KA und KC wurden wie folgt berechnet:", "The correction factors KA and KC had been calculated using this calculation:"},  // 729
    {"Die Korrekturfaktoren wurden durch Vergleichsmessung ermittelt.", "The factors were determined by comparing measurements."},  // 730
    {"Es wurden keine Korrekturfaktoren verwendet. Gemessen wurde direkt am Immissionsort.", "No correction factors had been used. The measurement had been taken at the location of relevant immission."},  // 731
    {"Die Korrekturfaktoren wurden am %s um %s durch gleichzeitige Messung mit zwei Mikrofonen ermittelt. Das Mikrofon am Immissionsort wurde am %s um %s kalibriert.", "The factors had been determined on %s at %s using two microphones. The calibration of the mic used at the relevant location of immission had taken place on %s at %s."},  // 732
    {"Die Kalibrierung erfolgte mit einem Kalibrator.", "A calibrator had been used for calibration."},  // 733
    {"Die Kalibrierung erfolgte durch Vergleich der Schallpegel", "Calibration had been done using comparison of SPL values"},  // 734
    {"Gerätedetails", "Details of the calibration device"},  // 735
    {"Kalibrierung", "Calibration"},  // 736
    {"Am %s um %s", "On %s at %s"},  // 737
    {"Funktionsprüfung nach der Messung", "Verification after the measurement"},  // 738
    {"Nicht durchgeführt", "Not done"},  // 739
    {"Differenz der beiden Kalibrierungen", "Difference of both calibrations"},  // 740
    {"Begrenzung des Spitzenpegels", "Peak - Limiting"},  // 741
    {"Verwendete Software", "Software used"},  // 742
    {"Verwendetes Audiogerät", "Audio device used"},  // 743
    {"Rechnerischer Maximalpegel", "Max peak level before clipping"},  // 744
    {"Weitere Informationen", "Information"},  // 745
    {"Ergebniszusammenfassung", "Summary of results"},  // 746
    {"Zulässiger Pegel %s", "Permitted level %s"},  // 747
    {"Angewandtes Messverfahren", "Kind of measurement used"},  // 748
    {"Personal PA / FoH", "Crew PA / FoH"},  // 749
    {"Beschallungsanlage und Aufstellung", "PA system and position"},  // 750
    {"Gemessener Beurteilungspegel", "Rating level measured"},  // 751
    {"%s gemessen", "%s measured"},  // 752
    {"Zulässiger Pegel", "Permitted level"},  // 753
    {"Höchstwert LCpeak", "Max LCpeak value"},  // 754
    {"Höchstwert LApeak", "Max LApeak value"},  // 755
    {"Höchstwert Lpeak", "Max Lpeak value"},  // 756
    {"Gemessener Höchstwert", "Maximum measured"},  // 757
    {"Korrekturfaktor KC (für den Spitzenpegel)", "Correction factor KC (used for peak)"},  // 758
    {"Korrekturfaktor KA (für den Leq)", "Correction factor KA (used for Leq)"},  // 759
    {"Grundlage / Regelwerk", "Base / foundation / Regulation"},  // 760
    {"Dauer [hh:mm:ss]", "Duration [hh:mm:ss]"},  // 761
    {"Beginn [hh:mm:ss]", "Start [hh:mm:ss]"},  // 762
    {"Ende [hh:mm:ss]", "End [hh:mm:ss]"},  // 763
    {"Übersteuerungen", "Clipping"},  // 764
    {"Bemerkung", "Remark"},  // 765
    {"* Die aktuelle Länge des Intervalls weicht um den angegebenen Prozentsatz von der theoretischen Intervalllänge ab.", "* The data-size of the interval deviates  from the size calculated by the percentage shown."},  // 766
    {"Ort, Datum, Unterschrift", "Place, date, signature"},  // 767
    {"Messprotokoll", "Measurement Log"},  // 768
    {"zur Schallpegelmessung", "for SPL logging"},  // 769
    {"zur Schallpegelmessung nach DIN 15905-5", "for SPL logging according to DIN 15905-5"},  // 770
    {"Seite: ", "Page: "},  // 771
    {"Datei: ", "File: "},  // 772
    {"ID      Zeit (Ende)", "ID      Time(End)"},  // 773
    {"Datum", "Date"},  // 774
    {"Es wurden keine Korrekturfaktoren verwendet.", "No correction factors had been used."},  // 775
    {"Gemessen wurde direkt am Immissionsort.", "The measurement had been taken at the location of relevant immission."},  // 776
    {"Die Korrekturfaktoren wurden mit zwei Mikrofonen", "The factors had been determined using two microphones"},  // 777
    {"am %s um %s ermittelt. Das Mikrofon am Immissionsort", "on %s at %s. The calibration of the mic used at the"},  // 778
    {"wurde am %s um %s kalibriert.", "relevant location of immission had taken place on %s at %s."},  // 779
    {"Sprache des Messprotokolls", "Language used to print the measurement log"},  // 780
    {"Höchstwert %s der Messung", "Max %s of the measurement"},  // 781
    {"Die Datei: %s ist bereits vorhanden.\r\n\r\nSoll sie überschrieben werden?", "The file %s already exists.\r\n\r\nDo you want to overwrite the file?"},  // 782
    {"Auralon hat die Datei\r\n%s\r\nbeim Laden aktualisiert.\r\nKlicken Sie auf „Speichern“, um die geänderte Fassung zu sichern.\r\nDie geänderte Datei lässt sich mit älteren Auralon-Versionen nicht mehr öffnen!", "Auralon has updated the file\r\n%s\r\nduring the loading process.\r\nClick YES to save the modified version of the file.\r\nThe modified file will no longer open with older versions of Auralon!"},  // 783
    {"Ungültige Dateiversion\r\n\r\nDaten zurücksetzen?", "Invalid file information found.\r\n\r\nReset (Clear) all data?"},  // 784
    {"\r\n\r\nPositive Korrekturfaktoren verstärken den Einfluss\r\nvon Fremdgeräuschen auf die Messung.\r\n\r\nABBRECHEN:  Bestimmung der Korrekturfaktoren beenden\r\nWIEDERHOLEN:  Messort ändern und erneut versuchen\r\nIGNORIEREN:  Aktuelle Korrekturfaktoren trotzdem verwenden", "\r\n\r\nThe use of positive correction-factors will increase the\r\ninfluence of environmental noise in the measurement.\r\n\r\nCANCEL:  Exit the calculation of correction factors\r\nREPEAT:  Change the measurement location and try again\r\nIGNORE:  Still use the current correction factors"},  // 785
    {"Korrekturfaktor ist positiv!", "Correction Factor is Positive!"},  // 786
    {"Klicken Sie auf „Weiter“, um fortzufahren.", "Click on NEXT to continue."},  // 787
    {"Sie können das rosa Rauschen jetzt abschalten", "It's fine to stop the pink noise now"},  // 788
    {"Keine sinnvollen Audiodaten", "No valid audio data"},  // 789
    {"Korrekturfaktoren bestimmen", "Determine the Correction Factors"},  // 790
    {"ASIO Format %s wird nicht unterstützt.", "Auralon does not support the ASIO setting %s."},  // 791
    {"Auralon ASIO Audio", "Auralon ASIO Audiohandler"},  // 792
    {"Es wurden Einstellungen einer früheren Auralon-Version gefunden.\r\n\r\nSollen diese Einstellungen übernommen werden?", "Found settings created by a previous version of Auralon.\r\n\r\nImport these settings?"},  // 793
    {"Höchstzahl an Zeilen überschritten", "Maximum amount of rows exceeded"},  // 794
    {"Hier sind höchstens %s Zeilen möglich.", "A maximum of %s rows is supported here."},  // 795
    {"Dadurch werden die aktuellen Einstellungen überschrieben.\r\n\r\nEinstellungen importieren und überschreiben?", "This will overwrite the current settings.\r\n\r\nImport and overwrite settings?"},  // 796
    {"Daten von %s importieren", "Import data of %s"},  // 797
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
    {"Die Sicherungsdateien werden gelöscht und lassen sich danach nicht mehr wiederherstellen.\r\n\r\nFortfahren und die Sicherungsdateien löschen?", "The backup files will be deleted and you'll not be able to restore.\r\n\r\nContinue and delete the backup files?"},  // 809
    {"Wiederherstellung abbrechen", "Cancel Restore"},  // 810
    {"Die Messung wurde wiederhergestellt und\r\nunter folgendem Dateinamen gespeichert:\r\n\r\n%s", "The measurement log has been restored and has been stored\r\nusing the file-name\r\n\r\n%s"},  // 811
    {"Auralon - Wiederherstellung", "Auralon - Restore Log"},  // 812
    {"Sicherung wiederherstellen", "Restore Backup"},  // 813
    {"Wiederherstellung abbrechen", "Cancel Restore"},  // 814
    {"Letzte Aufzeichnung: ", "Last valid data: "},  // 815
    {"Keine Daten zur Wiederherstellung gefunden", "No valid data found"},  // 816
    {"Bitte ein Backupverzeichnis auswählen", "Please select a backup folder"},  // 817
    {"Parallelmessung mit zwei Mikrofonen", "Parallel measurement using two microphones"},  // 818
    {"Nur zur Information", "Information purpose only"},  // 819
    {"Grenzwert", "Limit"},  // 820
    {"Grenzwerte", "Limits"},  // 821
    {"Maximalwert der Messung", "Maximum value"},  // 822
    {"der ganzen Messung", "of the whole measurement"},  // 823
    {"Zur Information", "For Information only"},  // 824
    {"Verifizieren Sie die Anwendbarkeit der Vorgaben für Ihren Anwendungsfall", "Verify the applicability of these requirements for your application."},  // 825
    {"Eigene Vorgabe", "User defined setting"},  // 826
    {"Messparameter wählen", "Choose Measurement Parameters"},  // 827
    {"Eigene Vorgabe bearbeiten", "Edit User-Defined Settings"},  // 828
    {"Hinweis", "Information"},  // 829
    {"Automatischer Start", "Auto-Start"},  // 830
    {"Informative Messwerte", "Informative readings"},  // 831
    {"Verwendete Korrekturfaktoren", "Correction factors"},  // 832
    {"Dateiname", "Filename"},  // 833
    {"Beschreibung", "Description"},  // 834
    {"Zeit (Ende)", "Time (End)"},  // 835
    {"*** ENDE DER AUFLISTUNG ***", "*** END OF LIST ***"},  // 836
    {nullptr, nullptr},  // 837
    {"Start des Webservers am Port %s fehlgeschlagen\r\n\r\nBitte ändern Sie den Port.", "Failed to start the web-server on port %s\r\nPlease change the port setting."},  // 838
    {"Problem mit dem Webserver", "Failed to start the web server"},  // 839
    {"Auralon Benutzervorgabe|*.lup", "Auralon User Preset|*.lup"},  // 840
    {"Datei", "File"},  // 841
    {"Laden", "Load"},  // 842
    {"Speichern", "Save"},  // 843
    {"Auralon Standardvorgabe|*.rvl", "Auralon Default|*.rvl"},  // 844
    {"Vorgaben laden", "Load Preset"},  // 845
    {"Benutzerpreset: ", "User preset: "},  // 846
    {"Vorgaben speichern", "Save Preset"},  // 847
    {"Hinweis: Die Werte stellen die im Intervall aufgetretenen Maximalwerte dar", "Note: The values are the maximum values occurring in the interval"},  // 848
    {"Anzeige am Client:", "Display on Client:"},  // 849
    {"Alle Bereiche", "All areas"},  // 850
    {"Windows Core Audio", "Windows Core Audio"},  // 851
    {"Alle Einstellungen zurücksetzen", "Reset All Settings"},  // 852
    {"Hiermit werden alle Einstellungen auf die Standardwerte gesetzt.", "This will reset all values to their default"},  // 853
    {"Wollen Sie dies wirklich tun?", "Do you want to proceed?"},  // 854
    {"Lautstärkeeinstellung geändert", "Input Volume Changed"},  // 855
    {"Die Aufnahmelautstärke des Audioeingangs wurde\r\nwährend der Kalibriermessung verändert.\r\n\r\nBitte wiederholen Sie die Kalibrierung", "The volume setting of the audio input has been changed\r\nduring the measurement of the calibration.\r\n\r\nYou need to repeat the calibration"},  // 856
    {"Die Aufnahmelautstärke für den gewählten Audioeingang\r\nwurde seit der letzten Kalibrierung geändert.", "The input - volume setting differs from the setting used\r\nduring the last calibration."},  // 857
    {"Wiederholen Sie die Kalibrierung und starten Sie dann\r\nerneut die Bestimmung der Korrekturfaktoren.", "Please repeat the calibration prior to the calculation of\r\nthe correction data."},  // 858
    {"Die Aufnahmelautstärke wurde verstellt. Bitte wiederholen\r\nSie die Kalibrierung und starten Sie dann erneut\r\ndie Bestimmung der Korrekturfaktoren.", "The input - level has changed. Please repeat the calibration\r\nand repeat the calculation of the correction data."},  // 859
    {"Die Lautstärke des Rauschsignals wurde geändert.\r\n\r\nDaher müssen Sie die Berechnung der Korrekturfaktoren\r\nerneut durchführen", "The level of the pink noise has changed.\r\n\r\nYou need to restart the calculation\r\nof the correction factors."},  // 860
    {"Besondere Ereignisse", "Special Events"},  // 861
    {nullptr, nullptr},  // 862
    {nullptr, nullptr},  // 863
    {nullptr, nullptr},  // 864
    {"Herunterfahren von Windows beendet die Messung", "Windows shut-down forces end of measurement"},  // 865
    {"Wiederhergestellt", "Restored"},  // 866
    {"Mit einer früheren Version erstellt", "Created using an older version"},  // 867
    {"Informationen zur Messung", "Measurement Infos"},  // 868
    {"Ereignisliste löschen", "Clear Event Log"},  // 869
    {"Aufnahmelautstärke geändert", "Input volume changed"},  // 870
    {"Letzte Daten des Immissionsortes verwenden", "Use last relevant immission data"},  // 871
    {"Mittelungsdauer", "Duration of averaging"},  // 872
    {"Kurz (15 s)", "Short (15 s)"},  // 873
    {"Standard (30 s)", "Default (30 s)"},  // 874
    {"Mittel (45 s)", "Medium (45 s)"},  // 875
    {"Lang (60 s)", "Long (60 s)"},  // 876
    {"Sehr lang (2 Minuten)", "Extra-long (2 minutes)"},  // 877
    {"Noch %s", "%s Remaining"},  // 878
    {"Fertig", "Completed"},  // 879
    {"Konfigurieren", "Configure"},  // 880
    {"Audioaufzeichnung", "Audio Recording"},  // 881
    {"Überschreitungen aufzeichnen", "Record Limit Violations"},  // 882
    {"Vorauf", "of recording before exceeding"},  // 883
    {"Nachlauf", "of recording after fallback"},  // 884
    {"Maximale Dauer einer Aufzeichnung", "Max duration of each recording"},  // 885
    {"MIDI senden", "Send MIDI"},  // 886
    {"Aufnahmedauer vor der Überschreitung des Grenzwerts", "Time to record before the exceeding of the limit"},  // 887
    {"Aufnahmedauer nach dem Unterschreiten des Grenzwerts", "Time to record after fall back below the limit"},  // 888
    {"Maximale Gesamtdauer jeder Aufzeichnung", "Maximum total recording time of each recording"},  // 889
    {"Warnung", "Warning"},  // 890
    {"Erneut suchen", "Scan Again"},  // 891
    {"Keine Messung", "No measurement"},  // 892
    {"Samplerate", "Samplerate"},  // 893
    {"Auflösung", "Resolution"},  // 894
    {"Bit pro Abtastwert", "Bits per sample"},  // 895
    {"Überschreitung", "Exceed"},  // 896
    {"Unterschreitung", "Fall below"},  // 897
    {"Ausgangssignal kann nicht gestartet werden", "Error starting out device"},  // 898
    {"Normalzustand", "Normal Range"},  // 899
    {"Warnung", "Warning"},  // 900
    {"Überschreitung", "Exceeding"},  // 901
    {"Art-Net-IP", "Art-Net IP"},  // 902
    {"Art-Net-Sub-Node", "Art-Net Sub-Node"},  // 903
    {"DMX-Wert für „Ein“", "DMX-Value On"},  // 904
    {"DMX-Einstellung", "Configure DMX"},  // 905
    {"Art-Net-Node", "Art-Net Node"},  // 906
    {"Art-Net-Universum", "Art-Net Universe"},  // 907
    {"Steuerung durch Peak", "Controlled by Peak"},  // 908
    {"Steuerung durch Leq", "Controlled by Leq"},  // 909
    {"Steuerung durch Kurzzeit-Leq", "Controlled by Leq (short-term)"},  // 910
    {"Standardeinstellungen für Art-Net laden", "Recall default Art-Net settings"},  // 911
    {"Dieses Dokument besteht aus %d Seiten", "This document contains %d pages"},  // 912
    {"Anhang", "Attachment"},  // 913
    {"Anhänge", "Attachments"},  // 914
    {"Crestfaktor (reiner Sinus ergibt 3,0)", "Crest factor (Pure sine yields 3.0)"},  // 915
    {"Nicht genug Speicherplatz vorhanden", "Not enough disk space available"},  // 916
    {"Die Datei %s kann nicht gespeichert werden. Bitte wählen Sie einen anderen Dateinamen", "Unable to save the file %s. Please use another filename"},  // 917
    {"Speichern nicht möglich!", "Could not Save!"},  // 918
    {"Kann nicht in die Datei %s schreiben.", "Unable to save the file %s."},  // 919
    {"Alle Kanäle auf 0 % setzen", "Reset all Channels to 0%"},  // 920
    {"Kanal %d", "Channel %d"},  // 921
    {"Korrekturfaktor ohne Bewertung (Z)", "Correction Value Flat"},  // 922
    {"Nur den Ordner „Eigene Dokumente“ anzeigen", "Show only folder My Documents"},  // 923
    {"Zum Schließen in das Fenster klicken", "Click the window to close it"},  // 924
    {"Systemzeit wurde geändert", "System Time Changed"},  // 925
    {"Herunterfahren möglichst verhindern", "Try to block shut down"},  // 926
    {"Herunterfahren von Windows", "Windows Shutdown"},  // 927
    {"TCP/IP-Server", "TCP/IP Server"},  // 928
    {"Standardwert", "Default Value"},  // 929
    {"Zuletzt verwendet", "Last used"},  // 930
    {"Referenzpegel", "SPL Reference Value"},  // 931
    {"Lautstärke", "Volume"},  // 932
    {"Eingangspegel zu gering", "Input Level Low"},  // 933
    {"Der Eingangspegel hat sich während der Messung um mehr als %s dB verändert.\r\nStarten Sie die Bestimmung der Korrekturfaktoren neu.", "The input level changed by more than %s dB during the measurement.\r\nPlease repeat the measurement of the correction factors"},  // 934
    {"Der Eingangspegel hat sich während der Kalibrierung um mehr als 1,5 dB verändert.\r\nBitte starten Sie die Kalibrierung neu", "The input level changed by more than 1.5 dB during the calibration.\r\nPlease restart the calibration process"},  // 935
    {"Betrieb ohne Kalibrator zulassen", "Allow no calibrator use"},  // 936
    {"Optionen für Korrekturwerte", "Options Correction Factors"},  // 937
    {"Wiederholen", "Repeat"},  // 938
    {"Verwenden", "Apply"},  // 939
    {"Pegelschwankung", "SPL varies too much"},  // 940
    {"Der Ort mit dem höchsten Schalldruckpegel im Publikumsbereich.", "This is the part of the venue where you expect"},  // 941
    {"Begründen Sie die Festlegung dieses Messpunktes", "the highest SPL value for the visitors."},  // 942
    {"Protokolldatei schreibgeschützt speichern", "Mark report file as read-only"},  // 943
    {"Fertig", "Done"},  // 944
    {"Hinweise bearbeiten", "Edit Hints"},  // 945
    {"Kalibrieren", "Calibrate"},  // 946
    {"Funktionsprüfung nach der Messung auslassen", "Skip the verification after the measurement"},  // 947
    {"Ende der Messung", "End of Measurement"},  // 948
    {"Messung sofort beenden", "End Measurement directly"},  // 949
    {"IP-Steuerung der Kalibrierung zulassen", "Enable IP control of calibration"},  // 950
    {"Die Funktionsprüfung ergab eine Abweichung von %s dB", "The verification yields a deviation of %s dB"},  // 951
    {"Auralon Protokoll", "Auralon report"},  // 952
    {"Der Drucker %s druckt gerade. Daher kann das Protokoll aktuell nicht gedruckt werden", "The printer %s is still printing."},  // 953
    {"Drucker bereits aktiv", "Printer still working"},  // 954
    {"IP-Steuerung zulassen", "Enable IP control"},  // 955
    {"Das Dateisystem wird durchsucht. Dies kann einige Sekunden dauern.", "Scanning of the file - system. This might take some seconds."},  // 956
    {"Netzwerk wird durchsucht", "Network Scan in Progress"},  // 957
    {"Bitte prüfen Sie den Messaufbau und die Audiowiedergabe.", "Check your measurement setup and the audio chain"},  // 958
    {"Korrekturwerte sind positiv!", "Correction Factors are Positive!"},  // 959
    {"Dauer ", "Duration "},  // 960
    {"Frühere Messung (%s) am Immissionsort verwenden", "Use previous (%s) measurement at highest SPL location"},  // 961
    {"TIO-Steuerung", "TIO Control"},  // 962
    {"TIO-Steuerung verwenden", "Use TIO Control"},  // 963
    {"Nur zur Information", "Information only"},  // 964
    {"Geräte suchen", "Scan Devices"},  // 965
    {"Gerätesuche, %d %% abgeschlossen", "Scanning Devices, %d%% done"},  // 966
    {"Kein Gerät gefunden", "No Device found"},  // 967
    {"%d Geräte gefunden", "Found %d Devices"},  // 968
    {"Aktuelle Verstärkung", "Current Gain"},  // 969
    {"Kein Gerät gefunden", "No Device found"},  // 970
    {"Anzahl der Eingänge", "Number of Inputs"},  // 971
    {"Hinweis: Die Suche funktioniert möglicherweise nicht, solange R-Remote aktiv ist", "Hint: Scanning might not work while R-Remote is active"},  // 972
    {"Nach Geräten suchen", "Scan for devices"},  // 973
    {"Phantomspeisung (Master) aus!", "Master phantom off!"},  // 974
    {"Phantomspeisung (Master) ein", "Master Phantom On"},  // 975
    {"Phantomspeisung des Kanals aus!", "Channel phantom off!"},  // 976
    {"Phantomspeisung des Kanals ein", "Channel Phantom On"},  // 977
    {"Hochpassfilter ein!", "High-pass filter on!"},  // 978
    {"Hochpassfilter aus", "High-Pass Filter Off"},  // 979
    {"Die Verstärkung des Eingangs wurde geändert", "The gain setting of the input has changed"},  // 980
    {"Die globale Phantomspeisung des Audiogeräts wurde abgeschaltet", "The global phantom-power of the input device has been disabled"},  // 981
    {"Die Phantomspeisung des Eingangs wurde abgeschaltet", "The phantom - power of the input was switched off"},  // 982
    {"Das Hochpassfilter des Eingangs wurde eingeschaltet", "The high-pass filter of the input was switched on"},  // 983
    {", während die Kalibriermessung lief.\r\n\r\nSie müssen die Kalibrierung wiederholen", " during the measurement of the calibration.\r\n\r\nYou must repeat the calibration"},  // 984
    {"Die Phantomspeisung des Eingangs ist abgeschaltet", "The phantom-power of the input is disabled"},  // 985
    {"Phantomspeisung wieder einschalten?", "Reactivate the phantom-power?"},  // 986
    {"Die Phantomspeisung des Geräts ist abgeschaltet.", "The phantom-power of the device is disabled."},  // 987
    {"Bitte schalten Sie sie am Gerät wieder ein.", "Please reenable it on the device."},  // 988
    {"Das Low-Cut-Filter des Eingangs ist eingeschaltet.", "The low-cut filter of the input is active."},  // 989
    {"Filter ausschalten?", "Disable it?"},  // 990
    {"Die Eingangsverstärkung wurde geändert.", "The input - gain changed."},  // 991
    {"Auf den vorherigen Wert von %d dB zurücksetzen?", "Reset it to the previous value of %d dB?"},  // 992
    {"Verbindung zu IP %s wird hergestellt", "Establishing connection to IP %s"},  // 993
    {"Keine Verbindung zu IP %s möglich. Bitte prüfen Sie Verkabelung und Stromversorgung", "Unable to connect to IP %s, please check connections and power"},  // 994
    {"Passwort (leer lassen, um nicht zu verschlüsseln)", "Password (leave blank for no encryption)"},  // 995
    {"Passwort anzeigen", "Show password"},  // 996
    {"Die Datei %s ist passwortgeschützt. Bitte geben Sie das Passwort ein", "The file %s is encrypted. Please enter the password"},  // 997
    {"Dateiverschlüsselung", "File Encryption"},  // 998
    {"Das Passwort für die Datei %s ist leider nicht korrekt.", "The password is not correct for %s."},  // 999
    {"Diese Datei ist passwortgeschützt", "This file is password protected"},  // 1000
    {"Kalibrierwerte ins Protokoll übernehmen", "Report calibration values"},  // 1001
    {"Die aktuelle Kalibrierung weicht um %s dB von der vorherigen vom %s ab", "The current calibration differs by %s dB from the previous one performed %s"},  // 1002
    {"Passwort erlauben", "Allow password"},  // 1003
    {"Passwort erzwingen (mindestens 5 Zeichen)", "Force password (at least 5 characters)"},  // 1004
    {"Passwort (mindestens 5 Zeichen)", "Password (at least 5 characters long)"},  // 1005
    {"Referenz", "Reference"},  // 1006
    {"Vorherige", "Previous"},  // 1007
    {"Mittelwert", "Average"},  // 1008
    {"Liste der Kalibrierungen und Funktionsprüfungen", "Calibrations and verifications"},  // 1009
    {"K", "C"},  // 1010
    {"F", "V"},  // 1011
    {"Löschen", "Clear"},  // 1012
    {"Bearbeiten", "Edit"},  // 1013
    {"Kalibrierung vom %s entfernen?", "Remove the calibration of %s?"},  // 1014
    {"Liste der Kalibrierungen zurücksetzen?", "Reset list of calibrations?"},  // 1015
    {"Liste", "List"},  // 1016
    {"Liste leeren", "Clear list"},  // 1017
    {"Zeitpunkt", "Time"},  // 1018
    {"Kalibrator", "Calibrator"},  // 1019
    {"Messbeginn", "On Start"},  // 1020
    {"Messende", "On End"},  // 1021
    {"Standardabweichung", "Standard deviation"},  // 1022
    {"Anzahl der Einträge", "Number of entries"},  // 1023
    {"Bemerkung vorgeben", "Auto fill remark"},  // 1024
    {"Fenster Bemerkung bei Funktionsprüfung vor der Messung", "Show window edit remark for verification before start"},  // 1025
    {"Fenster Bemerkung bei Funktionsprüfung nach der Messung", "Show window edit remark for verification after finishing"},  // 1026
    {"Immer öffnen", "Always show window"},  // 1027
    {"Bei einer Abweichung von mehr als 0,5 dB von der Kalibrierung", "If verification will differ more than 0.5 dB from calibration"},  // 1028
    {"Bei einer Abweichung von mehr als 1,0 dB von der Kalibrierung", "If verification will differ more than 1.0 dB from calibration"},  // 1029
    {"Fenster nie nach der Funktionsprüfung öffnen", "Do not show remark - edit window"},  // 1030
    {"Bemerkung zur Funktionsprüfung bearbeiten", "Edit remark for verification"},  // 1031
    {"Bemerkung zur Funktionsprüfung vom %s mit Kalibrator ", "Remark related to verification from %s, using calibrator "},  // 1032
    {"Passwort wiederholen", "Repeat password"},  // 1033
    {"Problem mit dem Kalibrator", "Check the calibrator"},  // 1034
    {"Kalibrierung läuft", "Calibrating"},  // 1035
    {"Vorschau", "Preview"},  // 1036
    {"Abstand zum Grenzwert", "To Give"},  // 1037
    {"Schalldruckpegel", "Sound Pressure Level"},  // 1038
    {"Höchstwerte", "Maximum Values"},  // 1039
    {"Aktueller Spitzenpegel (derzeit %s). Frequenz- und Zeitbewertung richten sich nach der gewählten Messung", "Current peak - value (currently %s). Weighting and time setting is defined by the measurement selected"},  // 1040
    {"Höchster Spitzenpegel (%s) im aktuellen Messintervall", "Maximum value of the peak (%s) in the current measurement interval"},  // 1041
    {"Höchster Spitzenpegel (%s) der laufenden Messung", "Maximum value of the peak (%s) of the current measurement"},  // 1042
    {"Intervall", "Interval"},  // 1043
    {"Messung", "Measurement"},  // 1044
    {"Maximalpegel prüfen", "Check max SPL"},  // 1045
    {"Kalibrator aufsetzen", "Apply Calibrator"},  // 1046
    {"Messung vorbereiten", "Prepare Measurement"},  // 1047
    {"Signalquelle einstellen", "Adjust Audio Source"},  // 1048
    {"Messung vorbereiten", "Prepare Measurement"},  // 1049
    {"Informationen", "Information"},  // 1050
    {"Vorgabe wählen", "Select Preset"},  // 1051
    {"Zu überwachende Grenzwerte", "Limits to be monitored"},  // 1052
    {"Verändern Sie keine Pegeleinstellung", "Do not change any volume setting"},  // 1053
    {"OK", "Okay"},  // 1054
    {"Immer die neuesten Einträge anzeigen", "Always display most current entries"},  // 1055
    {"Nur den aktuellen Block anzeigen", "Display current block only"},  // 1056
    {"Zu den neuesten Einträgen", "Move to most current entries"},  // 1057
    {"Zu den ersten Einträgen", "Move to first entries"},  // 1058
    {"Zweiter Immissionsort", "Second measurement location of immission"},  // 1059
    {"Ort des höchsten Pegels", "Location of highest SPL"},  // 1060
    {"Mindestpegel für die Berechnung der Korrekturwerte", "Min SPL correction calculation"},  // 1061
    {"Weiterer Immissionsort", "Add location"},  // 1062
    {"Letzte maßgebliche Messung am Immissionsort verwenden", "Use last relevant immission data"},  // 1063
    {"Pegel bei langen Korrekturwertmessungen überwachen", "Monitor SPL during long correction measurements"},  // 1064
    {"Es liegen bereits Messungen an Immissionsorten vor. Sie können übernommen und weiterverwendet oder gelöscht werden. Möchten Sie sie übernehmen?", "Reuse previous immission measurements?"},  // 1065
    {"Im Falle der Übernahme müssen die selben Audioeinstellungen wie bei deren Messung verwendet werden", "Make sure to use the same audio settings"},  // 1066
    {"Zeitpunkt der Messung", "Timestamp"},  // 1067
    {"Wollen Sie die Messung am Immissionsort %s wirklich löschen?", "Do you really want to delete the measurement %s?"},  // 1068
    {"Beschreibung Immissionsort", "Description place of immission"},  // 1069
    {"Die Liste enthält %s Messungen", "The list contains %s measurements"},  // 1070
    {"RIA", "RIA"},  // 1071
    {"RIC", "RIC"},  // 1072
    {"RIZ", "RIZ"},  // 1073
    {"Klasse 1", "Class 1"},  // 1074
    {"Klasse 2", "Class 2"},  // 1075
    {"Genauigkeit", "Precision"},  // 1076
    {"Kalibrierung vor Messung", "Calibration before measurement"},  // 1077
    {"Funktionsprüfung bei jeder Messung", "Verification before measurement"},  // 1078
    {"Abweichung %s dB", "Deviation %s dB"},  // 1079
    {"Funktionsprüfung vor der Messung", "Verification before measurement"},  // 1080
    {"Keine Angabe der Genauigkeit", "Not specified"},  // 1081
    {"Bei Programmstart erinnern", "Notify on start"},  // 1082
    {"Intervall (Kalibrierung)", "Interval (calibration)"},  // 1083
    {"Intervall (Funktionsprüfung)", "Interval (verification)"},  // 1084
    {"Tage", "Days"},  // 1085
    {"Passwort", "Password"},  // 1086
    {"Funktionsprüfung", "Verification"},  // 1087
    {"Erinnerung", "Reminder"},  // 1088
    {"Seit der letzten Kalibrierung sind %s Tage vergangen.", "%s days since last calibration."},  // 1089
    {"Seit der letzten Funktionsprüfung sind %s Tage vergangen.", "%s days since last verification"},  // 1090
    {"Es wurde noch keine Funktionsprüfung durchgeführt", "No verification performed"},  // 1091
    {"Geplante Funktionsprüfung", "Scheduled verification"},  // 1092
    {"Geplante Kalibrierung", "Scheduled calibration"},  // 1093
    {"Letzte Funktionsprüfung", "Last verification"},  // 1094
    {"Es liegt bereits eine Messung am Immissionsort vor. Sie können sie übernehmen und weiterverwenden oder löschen. Möchten Sie sie übernehmen?", "Use previous immission measurement?"},  // 1095
    {"Filter", "Filter"},  // 1096
    {"Alle Einträge", "All entries"},  // 1097
    {"Abweichung", "Deviation"},  // 1098
    {"Funktionsprüfung läuft", "Verification in progress"},  // 1099
    {"Funktionsprüfung", "Start Verification"},  // 1100
    {"Klicken Sie jetzt auf FUNKTIONSPRÜFUNG", "Now click on START VERIFICATION"},  // 1101
    {"Zeit synchronisieren", "Sync Time"},  // 1102
    {"Vorbereitung", "Preparation"},  // 1103
    {"Zurück", "Back"},  // 1104
    {"Drift während der Messung", "Difference"},  // 1105
    {"Kalibrierungsdaten verwendet", "Calibration data used"},  // 1106
    {"Bemerkung zur Kalibrierung bearbeiten", "Edit remark for calibration"},  // 1107
    {"Bemerkung zur Kalibrierung vom %s mit Kalibrator ", "Remark for calibration created %s, using calibrator "},  // 1108
    {"Informationen", "Information"},  // 1109
    {"Aktueller Spitzenpegel", "Current Peak Reading"},  // 1110
    {"Vor der Messung", "Before the measurement"},  // 1111
    {"Nach der Messung", "After the measurement"},  // 1112
    {"Pegelprüfung", "Pre verification check"},  // 1113
    {"Bewertung von Eingangspegel und Crestfaktor", "Input level and crest factor evaluation"},  // 1114
    {"Der Eingangspegel weicht zu stark ab", "The input level differs too much"},  // 1115
    {"Liste der Funktionsprüfungen", "Verification List"},  // 1116
    {"Liste der Kalibrierungen", "Calibration List"},  // 1117
    {"Für Infos und Einstellung klicken", "Click for info and selection"},  // 1118
    {"Klicken, um den Höchstwert zurückzusetzen", "Click to reset max value latch"},  // 1119
    {"%s", "%s"},  // 1120
    {"Nennpegel", "Nominal SPL"},  // 1121
    {"Zurücksetzen", "Reset"},  // 1122
    {"Überschreiben", "Replace"},  // 1123
    {"Messung fortsetzen", "Continue Measurement"},  // 1124
    {"Programm fortsetzen", "Continue App"},  // 1125
    {"Verstanden", "Got It"},  // 1126
    {"Beibehalten", "Keep"},  // 1127
    {"Puffergröße begrenzen", "Buffer Size Limit"},  // 1128
    {"Callback-Modus 1", "Callback Mode 1"},  // 1129
    {"Jeden ASIO-Reset melden", "Report any ASIO Reset"},  // 1130
    {"Direkte Bearbeitung zulassen", "Allow direct edit"},  // 1131
    {"Beschreiben Sie den maßgeblichen Immissionsort. Gibt es zwei Orte,", "Describe the relevant location of immission. If two locations"},  // 1132
    {"beschreiben Sie hier den maßgeblichen Ort für die A-Bewertung", "exist, then describe the relevant location for A-Weighting here"},  // 1133
    {"Beschreiben Sie hier den maßgeblichen Ort für die Messung", "Describe the relevant location for the C-weighted SPL"},  // 1134
    {"des C-bewerteten Pegels.", "measurement here."},  // 1135
    {"Beschreiben Sie hier den maßgeblichen Ort für die Messung", "Describe the relevant location for the unweighted SPL"},  // 1136
    {"des unbewerteten Pegels.", "measurement here."},  // 1137
    {"Ungültige Einstellung für Eingangs- oder Ausgangskanal", "Invalid setting for input or output channel"},  // 1138
    {"Kein internes Rosa Rauschen", "No internal pink noise"},  // 1139
    {"96 kSamples/s verwenden", "Use 96 kSamples/s"},  // 1140
    {"Das ASIO-Gerät %s fordert eine Abtastrate von %d kSamples/s an", "ASIO device %s prefers %d kSamples/s"},  // 1141
    {"Abtastrate des ASIO-Geräts", "Device Samplerate"},  // 1142
    {"Prüfung überspringen", "Skip Check"},  // 1143
    {"Restdauer %d s", "%d s remaining"},  // 1144
    {"10 Minuten", "10 Minutes"},  // 1145
    {"15 Minuten", "15 Minutes"},  // 1146
    {"20 Minuten", "20 Minutes"},  // 1147
    {"30 Minuten", "30 Minutes"},  // 1148
    {"Gleiche Bewertung wie Leq", "Same weighting as Leq"},  // 1149
    {"Bewertung Kurzzeit-Leq", "Weighting Short Time LEQ"},  // 1150
    {"Warnschwelle Kurzzeit-Leq (dB)", "Warning Short Time LEQ (dB)"},  // 1151
    {"Höchstwert Kurzzeit-Leq (dB)", "Maximum Short Time LEQ (dB)"},  // 1152
    {"Messvorschrift", "Measurement definition"},  // 1153
    {"Messvorschrift bearbeiten", "Edit measurement definition"},  // 1154
    {"Anzeige ausblenden", "Blank display"},  // 1155
    {"Importieren", "Import"},  // 1156
    {"Diese Messvorschrift ist über %d Jahre alt", "This measurement definition is older than %d years"},  // 1157
    {"Importieren", "Start import"},  // 1158
    {"Datei umbenennen", "Change file name"},  // 1159
    {"Messung nach DIN 15905-5", "Measure according to DIN 15905-5"},  // 1160
    {"Nach verwendetem Audiogerät auswählen", "Select by I/O Device used"},  // 1161
    {"Keine Angabe zum verwendeten Gerät", "No information about the device used"},  // 1162
    {"Verwendetes Audiogerät: %s", "I/O used %s"},  // 1163
    {"Die Liste enthält nur Einträge mit %s", "List contains only entries created using %s"},  // 1164
    {"Alle anzeigen", "List all"},  // 1165
    {"Nur Einträge ohne Angabe zum Gerät anzeigen", "List only entries with no device information available"},  // 1166
    {"Kopieren", "Copy"},  // 1167
    {"Eingangspegel zu niedrig. Bitte überprüfen Sie den Signalfluss", "Input level too low. Please check audio chain"},  // 1168
    {"Zur Übersicht", "Back to list"},  // 1169
    {"Die bisherigen Messungen wurden mit dem internen Testrauschen durchgeführt, derzeit steht aber kein Audioausgang zur Verfügung", "Previous measurements were created with internal noise source, but there is no audio output currently available"},  // 1170
    {"Logo im Ruhezustand anzeigen", "Show logo on idle"},  // 1171
    {"Bei Überschreitung blinken", "Exceed limit -> Flashing"},  // 1172
    {"Nachtansicht", "Dark colors"},  // 1173
    {"Tagansicht", "Sunny appearance"},  // 1174
    {"Maximieren", "Maximize"},  // 1175
    {"Menü ausblenden", "Hide Menu bar"},  // 1176
    {"Der aktuell gewählte Audioeingang ist Mono und unterstützt daher\r\ndie Konfiguration mit zwei Messmikrofonen nicht. \r\n\r\nWählen Sie bitte einen anderen Audioeingang", "The current input setting is mono. Therefore it will not \r\nsupport the dual mic configuration currently active.\r\n\r\n Please change the input setting."},  // 1177
    {"Auralon beenden", "Leave Auralon"},  // 1178
    {"Menü einblenden", "Show menu bar"},  // 1179
    {"Uhr (HH:MM:SS)", "Clock (HH:MM:SS)"},  // 1180
    {"Aktuelles Datum und Uhrzeit anzeigen", "Show current date and time"},  // 1181
    {"Uhr (HH:MM)", "Clock (HH:MM)"},  // 1182
    {"Rechner im Akkubetrieb", "AC Supply Missing"},  // 1183
    {"Schließen Sie das Netzteil des Rechners an, um eine unterbrechungsfreie Messung sicherzustellen.", "In order to ensure continuous operation, please apply AC power supply"},  // 1184
    {"Akkuladung niedrig!", "Battery power low!"},  // 1185
    {"Werte fett anzeigen", "Value Display Bold"},  // 1186
    {"Die Einstellung des Eingangspegels weicht von der vorherigen ab", "Input volume setting differs from previous"},  // 1187
    {"Die bisherigen Daten werden gelöscht", "Previous data will be cleared"},  // 1188
    {"Der Pegel des rosa Rauschens weicht von der vorherigen Messung ab", "Volume of pink noise differs from previous measurement"},  // 1189
    {"Externe Signalquelle, Dauer %s", "External signal source, duration %s"},  // 1190
    {"Internes Testrauschen, Dauer %s", "Internal noise source used, duration %s"},  // 1191
    {"Referenzpegel", "Reference SPL"},  // 1192
    {"Abweichung von Kalibrierung", "Deviation from calibration"},  // 1193
    {"SSL verwenden", "Use SSL"},  // 1194
    {"Zertifikat", "Certificate"},  // 1195
    {"Zertifikat auswählen", "Select Certificate"},  // 1196
    {"Zertifikat verwalten", "Manage Certificate"},  // 1197
    {"Passwort des Zertifikats", "Password of Certificate"},  // 1198
    {"Abweichung zur vorherigen", "Difference to last"},  // 1199
    {"Zur Zertifikatsauswahl hier klicken", "Click here to select certificate file"},  // 1200
    {"Zeitserver %s nicht verfügbar", "Time server %s not available"},  // 1201
    {"Zeitstempel des Zeitservers %s", "Time stamp of time server %s"},  // 1202
    {"Aktuelle Systemzeit", "Current system time stamp"},  // 1203
    {"Webzeit", "Time stamp"},  // 1204
    {"Webzeit prüfen", "Check web time"},  // 1205
    {"Beim Start von Auralon", "At start of Auralon"},  // 1206
    {"Zu Beginn der Messung", "At start of measurement"},  // 1207
    {"Am Ende der Messung", "At end of measurement"},  // 1208
    {"Host-Adresse", "Host address"},  // 1209
    {"Die Zeitdifferenz zwischen dem Zeitserver %s und der PC-Zeit beträgt %d Sekunden", "Web time (%s) differs from PC Time by %d seconds"},  // 1210
    {"Die Zeit des Zeitservers (%s) stimmt mit der PC-Zeit überein", "The web time stamp (%s) matches the PC time value"},  // 1211
    {"Prüfen", "Check"},  // 1212
    {"Letztes Protokoll direkt drucken", "Direct print last protocol"},  // 1213
    {"Direkt drucken", "Direct print"},  // 1214
    {"Farbe nach Vorschau", "Color controlled by preview"},  // 1215
    {"Dies ist Ihre letzte Gelegenheit, die Funktionsprüfung durchzuführen oder Hinweise zu dieser Messung einzugeben.", "This is your last chance to perform the function check or to enter hints for this measurement."},  // 1216
    {"Die Messung konnte nicht als Datei gespeichert werden. Ihre Sicherungskopien bleiben erhalten; beim nächsten Start wird sie zur Wiederherstellung angeboten.", "The measurement could not be saved as a file. Its backups are kept; the next start offers to restore it."},  // 1217
    {"Die Sicherungskopien einer nicht gespeicherten Messung konnten nicht in einen Sicherungsordner verschoben werden. Eine neue Messung würde sie löschen und wird deshalb nicht gestartet. Bitte prüfen Sie, ob der Benutzerordner beschreibbar ist.", "The backups of a measurement that was not saved could not be moved into a backup folder. A new measurement would delete them and is therefore not started. Please check that the user folder can be written."},  // 1218
    {"Ja", "Yes"},  // 1219
    {"Nein", "No"},  // 1220
    {"Speicherort für die Wiederherstellung wählen", "Choose where to store the restored measurement"},  // 1221
    {"Darstellung", "Layout"},  // 1222
    {"Messung starten (DIN 15905-5)", "Start Measurement (DIN 15905-5)"},  // 1223
    {"Audiodateien (*.wav *.flac *.WAV *.FLAC)", "Audio (*.wav *.flac *.WAV *.FLAC)"},  // 1224
    {"Ungültige Mikrofonzuordnung, Nr.: ", "Invalid Mic configuration, Id: "},  // 1225
    {"Kein Ausgang", "No output"},  // 1226
    {"Abtastrate", "Sample rate"},  // 1227
    {"Puffergröße", "Buffer size"},  // 1228
    {"Eingangspegel", "Input level"},  // 1229
    {"Das gewählte Gerät ist nicht mehr vorhanden. ZURÜCKSETZEN stellt das Standardgerät ein.", "The selected device is no longer available. RESET selects the default device."},  // 1230
    {"Die vorhandene Kalibrierung wurde mit einer anderen Audioeinstellung durchgeführt und gilt für diese Auswahl nicht. Nach OK bitte neu kalibrieren.", "The calibration on record was made with a different audio setting and is not valid for this selection. Calibrate again after OK."},  // 1231
    {"Die vorhandene Kalibrierung gilt für diese Auswahl.", "The calibration on record is valid for this selection."},  // 1232
    {"Für keine Audioeinstellung ist eine Kalibrierung gespeichert.", "No calibration has been stored for any audio setting yet."},  // 1233
    {"Neu einlesen", "Rescan"},  // 1234
    {"Kein Eingang", "No input"},  // 1235
    {"Wave-Treiber (ALSA)", "Wave driver (ALSA)"},  // 1236
    {"Low-Latency-Treiber (JACK)", "Low-latency driver (JACK)"},  // 1237
    {"Audiositzung (PulseAudio)", "Audio session (PulseAudio)"},  // 1238
    {"Kein Signal", "No signal"},  // 1239
    {"Eingang startet nicht: ", "Input does not start: "},  // 1240
    {"Der Treiber läuft mit %s Hz.", "The driver runs at %s Hz."},  // 1241
    {"Kein JACK-Server erreichbar.", "No JACK server can be reached."},  // 1242
    {"Der PulseAudio-Server antwortet nicht.", "The PulseAudio server does not answer."},  // 1243
    {"Messung (M)", "Measurement (M)"},  // 1244
    {"Referenz (R)", "Reference (R)"},  // 1245
    {"Audio-I/O-Konfiguration", "Audio I/O Configuration"},  // 1246
    {"Treiber als Engine-Version 1 ansprechen (ohne Zeitinformation)", "Address the driver as engine version 1 (no time information)"},  // 1247
    {"Jede Rücksetzanforderung des Treibers im Ereignisprotokoll vermerken", "Log every reset request of the driver in the event list"},  // 1248
    {nullptr, nullptr},  // 1249
    {"Parameter für die freie Messung", "Parameters of the user-defined measurement"},  // 1250
    {"Warnschwelle Kurzzeit-Leq (dB)", "Warning short-term Leq (dB)"},  // 1251
    {"Grenzwert Kurzzeit-Leq (dB)", "Maximum short-term Leq (dB)"},  // 1252
    {"Funktionsprüfung nach der Messung", "Verification after the measurement"},  // 1253
    {"Grenzwert überwachen", "Monitor the limit"},  // 1254
    {"Nur im Protokoll ausweisen", "Report only"},  // 1255
    {"Warnschwelle und Grenzwert des Leq übernehmen", "Use the warning level and limit of the Leq"},  // 1256
    {"Messung direkt beenden (ohne Funktionsprüfung)", "End the measurement directly (without verification)"},  // 1257
    {"Bezeichnung der Vorgabe", "Name of the setting"},  // 1258
    {"Pegelwerte müssen zwischen %s und %s dB liegen.", "Levels must lie between %s and %s dB."},  // 1259
    {"Korrekturmessung mit Musik", "Correction measurement with music"},  // 1260
    {"Die Datei %s enthält keine Messvorgabe.", "The file %s holds no measurement setting."},  // 1261
    {nullptr, nullptr},  // 1262
    {nullptr, nullptr},  // 1263
    {nullptr, nullptr},  // 1264
    {nullptr, nullptr},  // 1265
    {nullptr, nullptr},  // 1266
    {nullptr, nullptr},  // 1267
    {nullptr, nullptr},  // 1268
    {nullptr, nullptr},  // 1269
    {nullptr, nullptr},  // 1270
    {nullptr, nullptr},  // 1271
    {nullptr, nullptr},  // 1272
    {nullptr, nullptr},  // 1273
    {nullptr, nullptr},  // 1274
    {nullptr, nullptr},  // 1275
    {nullptr, nullptr},  // 1276
    {nullptr, nullptr},  // 1277
    {nullptr, nullptr},  // 1278
    {nullptr, nullptr},  // 1279
    {nullptr, nullptr},  // 1280
    {nullptr, nullptr},  // 1281
    {nullptr, nullptr},  // 1282
    {nullptr, nullptr},  // 1283
    {nullptr, nullptr},  // 1284
    {nullptr, nullptr},  // 1285
    {nullptr, nullptr},  // 1286
    {nullptr, nullptr},  // 1287
    {nullptr, nullptr},  // 1288
    {nullptr, nullptr},  // 1289
    {"Korrekturwerte für die Aufstellung", "Correction values for the set-up"},  // 1290
    {"Die Datei enthält keine Korrekturwerte:", "The file holds no correction values:"},  // 1291
    {"Messdauer", "Measurement duration"},  // 1292
    {"Bedienung über die Webanzeige zulassen", "Allow operation through the web display"},  // 1293
    {"Pegel des rosa Rauschens", "Pink-noise level"},  // 1294
    {"Warte auf das Signal (%d s)", "Waiting for the signal (%d s)"},  // 1295
    {"Bestimmte Korrekturfaktoren", "Correction factors determined"},  // 1296
    {"Korrekturwert Flat:", "Flat correction value:"},  // 1297
    {"Text zu kurz (mindestens 6 Zeichen)", "Text too short (at least 6 characters)"},  // 1298
    {"Rauschen ein", "Noise on"},  // 1299
    {"Rauschen aus", "Noise off"},  // 1300
    {"Gemessene Immissionsorte", "Measured locations of immission"},  // 1301
    {"Suche nach der lautesten Stelle – die Leertaste setzt die Spitzenwerte zurück", "Searching the loudest place – Space resets the peak values"},  // 1302
    {"Messdatei mit Korrekturwerten wählen", "Choose a measurement file with correction values"},  // 1303
    {nullptr, nullptr},  // 1304
    {nullptr, nullptr},  // 1305
    {nullptr, nullptr},  // 1306
    {nullptr, nullptr},  // 1307
    {nullptr, nullptr},  // 1308
    {nullptr, nullptr},  // 1309
    {nullptr, nullptr},  // 1310
    {nullptr, nullptr},  // 1311
    {nullptr, nullptr},  // 1312
    {nullptr, nullptr},  // 1313
    {nullptr, nullptr},  // 1314
    {nullptr, nullptr},  // 1315
    {nullptr, nullptr},  // 1316
    {nullptr, nullptr},  // 1317
    {nullptr, nullptr},  // 1318
    {nullptr, nullptr},  // 1319
    {nullptr, nullptr},  // 1320
    {nullptr, nullptr},  // 1321
    {nullptr, nullptr},  // 1322
    {nullptr, nullptr},  // 1323
    {nullptr, nullptr},  // 1324
    {nullptr, nullptr},  // 1325
    {nullptr, nullptr},  // 1326
    {nullptr, nullptr},  // 1327
    {nullptr, nullptr},  // 1328
    {nullptr, nullptr},  // 1329
    {nullptr, nullptr},  // 1330
    {nullptr, nullptr},  // 1331
    {nullptr, nullptr},  // 1332
    {nullptr, nullptr},  // 1333
    {nullptr, nullptr},  // 1334
    {nullptr, nullptr},  // 1335
    {nullptr, nullptr},  // 1336
    {nullptr, nullptr},  // 1337
    {nullptr, nullptr},  // 1338
    {nullptr, nullptr},  // 1339
    {"Die Datei kann nicht gelesen werden.", "The file cannot be read."},  // 1340
    {"Passwort und Wiederholung stimmen nicht überein.", "The password and its repetition do not match."},  // 1341
    {"Das Passwort muss mindestens %1 Zeichen lang sein.", "The password must have at least %1 characters."},  // 1342
    {"Hinweise – Ablauf bearbeiten", "Hints – edit the schedule"},  // 1343
    {"CSV-Datei|*.csv", "CSV file|*.csv"},  // 1344
    {"Textdatei|*.txt", "Text file|*.txt"},  // 1345
    {"Alle Dateien|*.*", "All files|*.*"},  // 1346
    {"Zum Anfang", "To the start"},  // 1347
    {"Eine Seite zurück", "One page back"},  // 1348
    {"Einen Schritt zurück", "One step back"},  // 1349
    {"Einen Schritt weiter", "One step on"},  // 1350
    {"Eine Seite weiter", "One page on"},  // 1351
    {"Zum Ende", "To the end"},  // 1352
    {"Gesamte Messung anzeigen", "Show the whole measurement"},  // 1353
    {"Übersicht der ganzen Messung – klicken oder ziehen, um die Liste dorthin zu bewegen", "Overview of the whole measurement – click or drag to move the list there"},  // 1354
    {"Es ist kein Drucker eingerichtet. Bitte richten Sie einen Drucker ein oder wählen Sie einen anderen.", "No printer is set up. Please set up a printer or choose another one."},  // 1355
    {nullptr, nullptr},  // 1356
    {nullptr, nullptr},  // 1357
    {nullptr, nullptr},  // 1358
    {nullptr, nullptr},  // 1359
    {nullptr, nullptr},  // 1360
    {nullptr, nullptr},  // 1361
    {nullptr, nullptr},  // 1362
    {nullptr, nullptr},  // 1363
    {nullptr, nullptr},  // 1364
    {nullptr, nullptr},  // 1365
    {nullptr, nullptr},  // 1366
    {nullptr, nullptr},  // 1367
    {nullptr, nullptr},  // 1368
    {nullptr, nullptr},  // 1369
    {nullptr, nullptr},  // 1370
    {nullptr, nullptr},  // 1371
    {nullptr, nullptr},  // 1372
    {nullptr, nullptr},  // 1373
    {nullptr, nullptr},  // 1374
    {nullptr, nullptr},  // 1375
    {nullptr, nullptr},  // 1376
    {nullptr, nullptr},  // 1377
    {nullptr, nullptr},  // 1378
    {nullptr, nullptr},  // 1379
    {nullptr, nullptr},  // 1380
    {nullptr, nullptr},  // 1381
    {nullptr, nullptr},  // 1382
    {nullptr, nullptr},  // 1383
    {nullptr, nullptr},  // 1384
    {nullptr, nullptr},  // 1385
    {nullptr, nullptr},  // 1386
    {nullptr, nullptr},  // 1387
    {nullptr, nullptr},  // 1388
    {nullptr, nullptr},  // 1389
    {nullptr, nullptr},  // 1390
    {nullptr, nullptr},  // 1391
    {nullptr, nullptr},  // 1392
    {nullptr, nullptr},  // 1393
    {nullptr, nullptr},  // 1394
    {nullptr, nullptr},  // 1395
    {nullptr, nullptr},  // 1396
    {nullptr, nullptr},  // 1397
    {nullptr, nullptr},  // 1398
    {nullptr, nullptr},  // 1399
    {nullptr, nullptr},  // 1400
    {nullptr, nullptr},  // 1401
    {nullptr, nullptr},  // 1402
    {nullptr, nullptr},  // 1403
    {nullptr, nullptr},  // 1404
    {nullptr, nullptr},  // 1405
    {nullptr, nullptr},  // 1406
    {nullptr, nullptr},  // 1407
    {nullptr, nullptr},  // 1408
    {nullptr, nullptr},  // 1409
    {"Grundeinstellung", "Basic Setup"},  // 1410
    {"Diese Funktion steht in dieser Programmversion noch nicht zur Verfügung.", "This function is not available in this version of the program."},  // 1411
    {"Ersatzimmissionsort", "Substitute place of immission"},  // 1412
    {"Kein Audiogerät geöffnet.", "No audio device is open."},  // 1413
    {"Die Einstellungen konnten nicht gespeichert werden. Bitte prüfen Sie, ob die Einstellungsdatei beschreibbar ist:", "The settings could not be saved. Please check that the settings file can be written:"},  // 1414
    {"Nur den Ordner Dokumente verwenden", "Use the documents folder only"},  // 1415
    {"Zeit bei einem Zeitserver abfragen", "Ask a time server for the time"},  // 1416
    {nullptr, nullptr},  // 1417
    {nullptr, nullptr},  // 1418
    {nullptr, nullptr},  // 1419
    {nullptr, nullptr},  // 1420
    {nullptr, nullptr},  // 1421
    {nullptr, nullptr},  // 1422
    {nullptr, nullptr},  // 1423
    {nullptr, nullptr},  // 1424
    {nullptr, nullptr},  // 1425
    {nullptr, nullptr},  // 1426
    {nullptr, nullptr},  // 1427
    {nullptr, nullptr},  // 1428
    {nullptr, nullptr},  // 1429
    {nullptr, nullptr},  // 1430
    {nullptr, nullptr},  // 1431
    {nullptr, nullptr},  // 1432
    {nullptr, nullptr},  // 1433
    {nullptr, nullptr},  // 1434
    {nullptr, nullptr},  // 1435
    {nullptr, nullptr},  // 1436
    {nullptr, nullptr},  // 1437
    {nullptr, nullptr},  // 1438
    {nullptr, nullptr},  // 1439
    {nullptr, nullptr},  // 1440
    {nullptr, nullptr},  // 1441
    {nullptr, nullptr},  // 1442
    {nullptr, nullptr},  // 1443
    {nullptr, nullptr},  // 1444
    {nullptr, nullptr},  // 1445
    {nullptr, nullptr},  // 1446
    {nullptr, nullptr},  // 1447
    {nullptr, nullptr},  // 1448
    {nullptr, nullptr},  // 1449
    {nullptr, nullptr},  // 1450
    {nullptr, nullptr},  // 1451
    {nullptr, nullptr},  // 1452
    {nullptr, nullptr},  // 1453
    {nullptr, nullptr},  // 1454
    {nullptr, nullptr},  // 1455
    {nullptr, nullptr},  // 1456
    {nullptr, nullptr},  // 1457
    {nullptr, nullptr},  // 1458
    {nullptr, nullptr},  // 1459
    {nullptr, nullptr},  // 1460
    {nullptr, nullptr},  // 1461
    {nullptr, nullptr},  // 1462
    {nullptr, nullptr},  // 1463
    {nullptr, nullptr},  // 1464
    {nullptr, nullptr},  // 1465
    {nullptr, nullptr},  // 1466
    {nullptr, nullptr},  // 1467
    {nullptr, nullptr},  // 1468
    {nullptr, nullptr},  // 1469
    {"DMX", "DMX"},  // 1470
    {"DMX-Kanal %d", "DMX channel %d"},  // 1471
    {"Alle Kanäle auf 0 % setzen", "Set all channels to 0%"},  // 1472
    {"Art-Net-Netz", "Art-Net Net"},  // 1473
    {"Art-Net-Subnetz", "Art-Net SubNet"},  // 1474
    {"Gefundene Art-Net-Geräte", "Art-Net nodes found"},  // 1475
    {"Gerät übernehmen", "Use this node"},  // 1476
    {"Keine Art-Net-Geräte gefunden", "No Art-Net nodes found"},  // 1477
    {"Szenen", "Scenes"},  // 1478
    {"Vorgabe: %s", "Default: %s"},  // 1479
    {"Beim Öffnen: %s", "When opened: %s"},  // 1480
    {"Die IP-Adresse des Art-Net-Geräts ist ungültig.", "The IP address of the Art-Net node is not valid."},  // 1481
    {"Die Art-Net-Ausgabe wurde abgeschaltet: %s", "The Art-Net output was switched off: %s"},  // 1482
    {"DMX über Art-Net aktiv", "DMX via Art-Net active"},  // 1483
    {nullptr, nullptr},  // 1484
    {"<h2>Leider ist keine Anzeige möglich</h2><br>Zu viele Browser sind verbunden.<br>Diese <b>Auralon</b>-Version unterstützt höchstens %1 gleichzeitig aktive Clients.", "<h2>SORRY - No Display Possible</h2><br>There are too many clients connected.<br>This version of <b>Auralon</b> supports only %1 clients at a time."},  // 1485
    {"Das Zertifikat %s konnte nicht geöffnet werden.\r\n\r\nBitte prüfen Sie die Zertifikatsdatei und ihr Passwort.", "The certificate %s could not be opened.\r\nPlease check the certificate file and its password."},  // 1486
    {"Port des Webservers", "Web server port"},  // 1487
    {"SSL aktiv (HTTPS, nur auf Port 443)", "SSL active (HTTPS, on port 443 only)"},  // 1488
    {"Der Port muss zwischen 1 und 65535 liegen.", "The port must be between 1 and 65535."},  // 1489
    {"Die Zertifikatsdatei %s ist nicht vorhanden.", "The certificate file %s does not exist."},  // 1490
    {"Das Passwort des Zertifikats muss mindestens 4 Zeichen lang sein.", "The certificate password must have at least 4 characters."},  // 1491
    {"Gespeichertes Passwort beibehalten", "Keep the stored password"},  // 1492
    {nullptr, nullptr},  // 1493
    {nullptr, nullptr},  // 1494
    {nullptr, nullptr},  // 1495
    {nullptr, nullptr},  // 1496
    {nullptr, nullptr},  // 1497
    {nullptr, nullptr},  // 1498
    {nullptr, nullptr},  // 1499
    {"Der Kalibrierwert wurde beim Programmaufruf vorgegeben, nicht gemessen.", "The calibration value was given on the command line, not measured."},  // 1500
    {"Protokolldaten nach der Messung geändert: %s", "Report data changed after the measurement: %s"},  // 1501
    {"Die Angaben gelten für:", "These data belong to:"},  // 1502
    {"die nächste Messung", "the next measurement"},  // 1503
    {"die beendete Messung %s", "the finished measurement %s"},  // 1504
    {"Protokolldaten ergänzen / ändern", "Complete / correct report data"},  // 1505
    {"Die Protokolldaten konnten nicht in die Messdatei geschrieben werden:", "The report data could not be written to the measurement file:"},  // 1506
    {"die Messung %s", "the measurement %s"},  // 1507
    {nullptr, nullptr},  // 1508
    {nullptr, nullptr},  // 1509
    {nullptr, nullptr},  // 1510
    {nullptr, nullptr},  // 1511
    {nullptr, nullptr},  // 1512
    {nullptr, nullptr},  // 1513
    {nullptr, nullptr},  // 1514
    {nullptr, nullptr},  // 1515
    {nullptr, nullptr},  // 1516
    {nullptr, nullptr},  // 1517
    {nullptr, nullptr},  // 1518
    {nullptr, nullptr},  // 1519
    {nullptr, nullptr},  // 1520
    {nullptr, nullptr},  // 1521
    {nullptr, nullptr},  // 1522
    {nullptr, nullptr},  // 1523
    {nullptr, nullptr},  // 1524
    {nullptr, nullptr},  // 1525
    {nullptr, nullptr},  // 1526
    {nullptr, nullptr},  // 1527
    {nullptr, nullptr},  // 1528
    {nullptr, nullptr},  // 1529
    {nullptr, nullptr},  // 1530
    {nullptr, nullptr},  // 1531
    {nullptr, nullptr},  // 1532
    {nullptr, nullptr},  // 1533
    {nullptr, nullptr},  // 1534
    {nullptr, nullptr},  // 1535
    {nullptr, nullptr},  // 1536
    {nullptr, nullptr},  // 1537
    {nullptr, nullptr},  // 1538
    {nullptr, nullptr},  // 1539
    {nullptr, nullptr},  // 1540
    {nullptr, nullptr},  // 1541
    {nullptr, nullptr},  // 1542
    {nullptr, nullptr},  // 1543
    {nullptr, nullptr},  // 1544
    {nullptr, nullptr},  // 1545
    {nullptr, nullptr},  // 1546
    {nullptr, nullptr},  // 1547
    {nullptr, nullptr},  // 1548
    {nullptr, nullptr},  // 1549
    {nullptr, nullptr},  // 1550
    {nullptr, nullptr},  // 1551
    {nullptr, nullptr},  // 1552
    {nullptr, nullptr},  // 1553
    {nullptr, nullptr},  // 1554
    {nullptr, nullptr},  // 1555
    {nullptr, nullptr},  // 1556
    {nullptr, nullptr},  // 1557
    {nullptr, nullptr},  // 1558
    {nullptr, nullptr},  // 1559
    {"Seite %d von %d", "Page %d of %d"},  // 1560
    {"Gemessener Pegel: %s dBFS", "Measured level: %s dBFS"},  // 1561
    {"Zu übernehmender Kalibrierwert: %s dB", "Calibration value to be applied: %s dB"},  // 1562
    {nullptr, nullptr},  // 1563
    {nullptr, nullptr},  // 1564
    {nullptr, nullptr},  // 1565
    {nullptr, nullptr},  // 1566
    {nullptr, nullptr},  // 1567
    {nullptr, nullptr},  // 1568
    {nullptr, nullptr},  // 1569
    {nullptr, nullptr},  // 1570
    {nullptr, nullptr},  // 1571
    {nullptr, nullptr},  // 1572
    {nullptr, nullptr},  // 1573
    {nullptr, nullptr},  // 1574
    {nullptr, nullptr},  // 1575
    {nullptr, nullptr},  // 1576
    {nullptr, nullptr},  // 1577
    {nullptr, nullptr},  // 1578
    {nullptr, nullptr},  // 1579
    {nullptr, nullptr},  // 1580
    {nullptr, nullptr},  // 1581
    {nullptr, nullptr},  // 1582
    {nullptr, nullptr},  // 1583
    {nullptr, nullptr},  // 1584
    {nullptr, nullptr},  // 1585
    {nullptr, nullptr},  // 1586
    {nullptr, nullptr},  // 1587
    {nullptr, nullptr},  // 1588
    {nullptr, nullptr},  // 1589
    {nullptr, nullptr},  // 1590
    {nullptr, nullptr},  // 1591
    {nullptr, nullptr},  // 1592
    {nullptr, nullptr},  // 1593
    {nullptr, nullptr},  // 1594
    {nullptr, nullptr},  // 1595
    {nullptr, nullptr},  // 1596
    {nullptr, nullptr},  // 1597
    {nullptr, nullptr},  // 1598
    {nullptr, nullptr},  // 1599
    {nullptr, nullptr},  // 1600
    {nullptr, nullptr},  // 1601
    {nullptr, nullptr},  // 1602
    {nullptr, nullptr},  // 1603
    {nullptr, nullptr},  // 1604
    {nullptr, nullptr},  // 1605
    {nullptr, nullptr},  // 1606
    {nullptr, nullptr},  // 1607
    {nullptr, nullptr},  // 1608
    {nullptr, nullptr},  // 1609
    {nullptr, nullptr},  // 1610
    {nullptr, nullptr},  // 1611
    {nullptr, nullptr},  // 1612
    {nullptr, nullptr},  // 1613
    {nullptr, nullptr},  // 1614
    {nullptr, nullptr},  // 1615
    {nullptr, nullptr},  // 1616
    {nullptr, nullptr},  // 1617
    {nullptr, nullptr},  // 1618
    {nullptr, nullptr},  // 1619
    {"Dateiende erreicht", "End of file reached"},  // 1620
    {nullptr, nullptr},  // 1621
    {nullptr, nullptr},  // 1622
    {nullptr, nullptr},  // 1623
    {nullptr, nullptr},  // 1624
    {nullptr, nullptr},  // 1625
    {nullptr, nullptr},  // 1626
    {nullptr, nullptr},  // 1627
    {nullptr, nullptr},  // 1628
    {nullptr, nullptr},  // 1629
    {nullptr, nullptr},  // 1630
    {nullptr, nullptr},  // 1631
    {nullptr, nullptr},  // 1632
    {nullptr, nullptr},  // 1633
    {nullptr, nullptr},  // 1634
    {nullptr, nullptr},  // 1635
    {nullptr, nullptr},  // 1636
    {nullptr, nullptr},  // 1637
    {nullptr, nullptr},  // 1638
    {nullptr, nullptr},  // 1639
    {nullptr, nullptr},  // 1640
    {nullptr, nullptr},  // 1641
    {nullptr, nullptr},  // 1642
    {nullptr, nullptr},  // 1643
    {nullptr, nullptr},  // 1644
    {nullptr, nullptr},  // 1645
    {nullptr, nullptr},  // 1646
    {nullptr, nullptr},  // 1647
    {nullptr, nullptr},  // 1648
    {nullptr, nullptr},  // 1649
    {nullptr, nullptr},  // 1650
    {nullptr, nullptr},  // 1651
    {nullptr, nullptr},  // 1652
    {nullptr, nullptr},  // 1653
    {nullptr, nullptr},  // 1654
    {nullptr, nullptr},  // 1655
    {nullptr, nullptr},  // 1656
    {nullptr, nullptr},  // 1657
    {nullptr, nullptr},  // 1658
    {nullptr, nullptr},  // 1659
    {nullptr, nullptr},  // 1660
    {nullptr, nullptr},  // 1661
    {nullptr, nullptr},  // 1662
    {nullptr, nullptr},  // 1663
    {nullptr, nullptr},  // 1664
    {nullptr, nullptr},  // 1665
    {nullptr, nullptr},  // 1666
    {nullptr, nullptr},  // 1667
    {nullptr, nullptr},  // 1668
    {nullptr, nullptr},  // 1669
    {nullptr, nullptr},  // 1670
    {nullptr, nullptr},  // 1671
    {nullptr, nullptr},  // 1672
    {nullptr, nullptr},  // 1673
    {nullptr, nullptr},  // 1674
    {nullptr, nullptr},  // 1675
    {nullptr, nullptr},  // 1676
    {nullptr, nullptr},  // 1677
    {nullptr, nullptr},  // 1678
    {nullptr, nullptr},  // 1679
    {"Kalibrierung nicht übernommen", "Calibration not accepted"},  // 1680
    {"Die Kalibrierung ergibt %s dB, gültig sind nur Werte von %s bis %s dB. Bitte den eingegebenen Nennpegel und das Eingangssignal prüfen.", "The calibration yields %s dB; a valid calibration lies between %s and %s dB. Check the nominal level entered and the input signal."},  // 1681
    {"Der Crestfaktor von %s dB liegt außerhalb von %s bis %s dB; das Signal ist kein Sinuston eines Kalibrators. Bitte Sitz und Funktion des Kalibrators prüfen.", "The crest factor of %s dB lies outside %s to %s dB: this is not a calibrator's sine tone. Check seating and function of the calibrator."},  // 1682
    {"Die Korrekturwerte liegen außerhalb von ±%s dB und können nicht übernommen werden. Bitte Messaufbau und Eingangssignal prüfen und die Messung wiederholen.", "The correction values lie outside ±%s dB and cannot be applied. Check the setup and the input signal and repeat the measurement."},  // 1683
    {nullptr, nullptr},  // 1684
    {nullptr, nullptr},  // 1685
    {nullptr, nullptr},  // 1686
    {nullptr, nullptr},  // 1687
    {nullptr, nullptr},  // 1688
    {nullptr, nullptr},  // 1689
    {nullptr, nullptr},  // 1690
    {nullptr, nullptr},  // 1691
    {nullptr, nullptr},  // 1692
    {nullptr, nullptr},  // 1693
    {nullptr, nullptr},  // 1694
    {nullptr, nullptr},  // 1695
    {nullptr, nullptr},  // 1696
    {nullptr, nullptr},  // 1697
    {nullptr, nullptr},  // 1698
    {nullptr, nullptr},  // 1699
    {nullptr, nullptr},  // 1700
    {nullptr, nullptr},  // 1701
    {nullptr, nullptr},  // 1702
    {nullptr, nullptr},  // 1703
    {nullptr, nullptr},  // 1704
    {nullptr, nullptr},  // 1705
    {nullptr, nullptr},  // 1706
    {nullptr, nullptr},  // 1707
    {nullptr, nullptr},  // 1708
    {nullptr, nullptr},  // 1709
    {nullptr, nullptr},  // 1710
    {nullptr, nullptr},  // 1711
    {nullptr, nullptr},  // 1712
    {nullptr, nullptr},  // 1713
    {nullptr, nullptr},  // 1714
    {nullptr, nullptr},  // 1715
    {nullptr, nullptr},  // 1716
    {nullptr, nullptr},  // 1717
    {nullptr, nullptr},  // 1718
    {nullptr, nullptr},  // 1719
    {nullptr, nullptr},  // 1720
    {nullptr, nullptr},  // 1721
    {nullptr, nullptr},  // 1722
    {nullptr, nullptr},  // 1723
    {nullptr, nullptr},  // 1724
    {nullptr, nullptr},  // 1725
    {nullptr, nullptr},  // 1726
    {nullptr, nullptr},  // 1727
    {nullptr, nullptr},  // 1728
    {nullptr, nullptr},  // 1729
    {nullptr, nullptr},  // 1730
    {nullptr, nullptr},  // 1731
    {nullptr, nullptr},  // 1732
    {nullptr, nullptr},  // 1733
    {nullptr, nullptr},  // 1734
    {nullptr, nullptr},  // 1735
    {nullptr, nullptr},  // 1736
    {nullptr, nullptr},  // 1737
    {nullptr, nullptr},  // 1738
    {nullptr, nullptr},  // 1739
    {"Die Datei %s ist während der Messung angelegt worden und bleibt unverändert. Die Messung wird unter %s gespeichert.", "The file %s appeared while the measurement ran and stays as it is. The measurement is saved as %s."},  // 1740
    {"Die Einstellungsdatei %s ist keine normale Datei (Gerät, FIFO, Ordner oder Verweis ins Leere). Sie wird weder gelesen noch überschrieben; das Programm arbeitet mit den Standardeinstellungen, Änderungen werden nicht gespeichert.", "The settings file %s is not a regular file (a device, FIFO, folder or a link to nothing). It is neither read nor replaced; the program works with the default settings and changes are not saved."},  // 1741
    {"Die Einstellungsdatei %s ist zu groß für eine Einstellungsdatei. Sie wird weder gelesen noch überschrieben; das Programm arbeitet mit den Standardeinstellungen, Änderungen werden nicht gespeichert.", "The settings file %s is too large to hold settings. It is neither read nor replaced; the program works with the default settings and changes are not saved."},  // 1742
    {"Das Kalibrierprotokoll %s ist nicht lesbar oder beschädigt. Es bleibt unverändert erhalten; neue Kalibrierungen werden erst wieder eingetragen, wenn es repariert oder entfernt ist.", "The calibration log %s cannot be read or is damaged. It is kept unchanged; new calibrations are entered again only once it is repaired or removed."},  // 1743
    {nullptr, nullptr},  // 1744
    {nullptr, nullptr},  // 1745
    {nullptr, nullptr},  // 1746
    {nullptr, nullptr},  // 1747
    {nullptr, nullptr},  // 1748
    {nullptr, nullptr},  // 1749
    {nullptr, nullptr},  // 1750
    {nullptr, nullptr},  // 1751
    {nullptr, nullptr},  // 1752
    {nullptr, nullptr},  // 1753
    {nullptr, nullptr},  // 1754
    {nullptr, nullptr},  // 1755
    {nullptr, nullptr},  // 1756
    {nullptr, nullptr},  // 1757
    {nullptr, nullptr},  // 1758
    {nullptr, nullptr},  // 1759
    {nullptr, nullptr},  // 1760
    {nullptr, nullptr},  // 1761
    {nullptr, nullptr},  // 1762
    {nullptr, nullptr},  // 1763
    {nullptr, nullptr},  // 1764
    {nullptr, nullptr},  // 1765
    {nullptr, nullptr},  // 1766
    {nullptr, nullptr},  // 1767
    {nullptr, nullptr},  // 1768
    {nullptr, nullptr},  // 1769
    {nullptr, nullptr},  // 1770
    {nullptr, nullptr},  // 1771
    {nullptr, nullptr},  // 1772
    {nullptr, nullptr},  // 1773
    {nullptr, nullptr},  // 1774
    {nullptr, nullptr},  // 1775
    {nullptr, nullptr},  // 1776
    {nullptr, nullptr},  // 1777
    {nullptr, nullptr},  // 1778
    {nullptr, nullptr},  // 1779
    {nullptr, nullptr},  // 1780
    {nullptr, nullptr},  // 1781
    {nullptr, nullptr},  // 1782
    {nullptr, nullptr},  // 1783
    {nullptr, nullptr},  // 1784
    {nullptr, nullptr},  // 1785
    {nullptr, nullptr},  // 1786
    {nullptr, nullptr},  // 1787
    {nullptr, nullptr},  // 1788
    {nullptr, nullptr},  // 1789
    {nullptr, nullptr},  // 1790
    {nullptr, nullptr},  // 1791
    {nullptr, nullptr},  // 1792
    {nullptr, nullptr},  // 1793
    {nullptr, nullptr},  // 1794
    {nullptr, nullptr},  // 1795
    {nullptr, nullptr},  // 1796
    {nullptr, nullptr},  // 1797
    {nullptr, nullptr},  // 1798
    {nullptr, nullptr},  // 1799
    {"Die Sicherung ist beschädigt und wird nicht wiederhergestellt:", "The backup is damaged and is not restored:"},  // 1800
    {"%s, Wert %d", "%s, value %d"},  // 1801
    {"%s, Block %d", "%s, block %d"},  // 1802
    {"%s: Pegel von %s dB, den keine Messung ergeben kann", "%s: a level of %s dB, which no measurement can produce"},  // 1803
    {"%s: Zeitpunkt %s liegt außerhalb der Messung (Beginn %s, Speicherintervall %d s)", "%s: the time %s lies outside the measurement (started %s, save interval %d s)"},  // 1804
    {"%s: Zeitpunkt %s liegt vor dem des vorigen Eintrags (%s)", "%s: the time %s lies before that of the entry before it (%s)"},  // 1805
    {"%s: laufende Nummer %d nach Nummer %d", "%s: running number %d after number %d"},  // 1806
    {"%s: Übersteuerungszähler %d", "%s: a clip count of %d"},  // 1807
    {"%s: unbekannte Dateiversion %d", "%s: unknown file version %d"},  // 1808
    {"%s: Beginn der Messung %s ist kein gültiger Zeitpunkt", "%s: the measurement start %s is not a valid time"},  // 1809
    {"%s: Speicherintervall von %d s ist ungültig", "%s: a save interval of %d s is not valid"},  // 1810
    {"%s: Ende %s liegt vor dem Beginn %s", "%s: the end %s lies before the start %s"},  // 1811
    {"Nicht berücksichtigt, weil beschädigt: %s", "Left out because it is damaged: %s"},  // 1812
    {"%s: ein Pegel, der keine Zahl ist", "%s: a level that is not a number"},  // 1813
    {"%s: unvollständig oder beschädigt", "%s: incomplete or damaged"},  // 1814
    {"%s: ein Zeitpunkt, der keine Zahl ist", "%s: a time that is not a number"},  // 1815
    {"Die Sicherungen enthalten nichts von dem, was danach gemessen wurde.", "Whatever was measured after that is not in the backups."},  // 1816
    {nullptr, nullptr},  // 1817
    {nullptr, nullptr},  // 1818
    {nullptr, nullptr},  // 1819
    {nullptr, nullptr},  // 1820
    {nullptr, nullptr},  // 1821
    {nullptr, nullptr},  // 1822
    {nullptr, nullptr},  // 1823
    {nullptr, nullptr},  // 1824
    {nullptr, nullptr},  // 1825
    {nullptr, nullptr},  // 1826
    {nullptr, nullptr},  // 1827
    {nullptr, nullptr},  // 1828
    {nullptr, nullptr},  // 1829
    {nullptr, nullptr},  // 1830
    {nullptr, nullptr},  // 1831
    {nullptr, nullptr},  // 1832
    {nullptr, nullptr},  // 1833
    {nullptr, nullptr},  // 1834
    {nullptr, nullptr},  // 1835
    {nullptr, nullptr},  // 1836
    {nullptr, nullptr},  // 1837
    {nullptr, nullptr},  // 1838
    {nullptr, nullptr},  // 1839
    {nullptr, nullptr},  // 1840
    {nullptr, nullptr},  // 1841
    {nullptr, nullptr},  // 1842
    {nullptr, nullptr},  // 1843
    {nullptr, nullptr},  // 1844
    {nullptr, nullptr},  // 1845
    {nullptr, nullptr},  // 1846
    {nullptr, nullptr},  // 1847
    {nullptr, nullptr},  // 1848
    {nullptr, nullptr},  // 1849
    {nullptr, nullptr},  // 1850
    {nullptr, nullptr},  // 1851
    {nullptr, nullptr},  // 1852
    {nullptr, nullptr},  // 1853
    {nullptr, nullptr},  // 1854
    {nullptr, nullptr},  // 1855
    {nullptr, nullptr},  // 1856
    {nullptr, nullptr},  // 1857
    {nullptr, nullptr},  // 1858
    {nullptr, nullptr},  // 1859
    {"Zeitumstellung", "Clock change"},  // 1860
    {"Abweichung von der Messzeit: %s", "Deviation from the measurement time: %s"},  // 1861
    {"MEZ", "CET"},  // 1862
    {"MESZ", "CEST"},  // 1863
    {"OEZ", "EET"},  // 1864
    {"OESZ", "EEST"},  // 1865
    {"WEZ", "WET"},  // 1866
    {"WESZ", "WEST"},  // 1867
    {nullptr, nullptr},  // 1868
    {nullptr, nullptr},  // 1869
    {nullptr, nullptr},  // 1870
    {nullptr, nullptr},  // 1871
    {nullptr, nullptr},  // 1872
    {nullptr, nullptr},  // 1873
    {nullptr, nullptr},  // 1874
    {nullptr, nullptr},  // 1875
    {nullptr, nullptr},  // 1876
    {nullptr, nullptr},  // 1877
    {nullptr, nullptr},  // 1878
    {nullptr, nullptr},  // 1879
    {nullptr, nullptr},  // 1880
    {nullptr, nullptr},  // 1881
    {nullptr, nullptr},  // 1882
    {nullptr, nullptr},  // 1883
    {nullptr, nullptr},  // 1884
    {nullptr, nullptr},  // 1885
    {nullptr, nullptr},  // 1886
    {nullptr, nullptr},  // 1887
    {nullptr, nullptr},  // 1888
    {nullptr, nullptr},  // 1889
    {nullptr, nullptr},  // 1890
    {nullptr, nullptr},  // 1891
    {nullptr, nullptr},  // 1892
    {nullptr, nullptr},  // 1893
    {nullptr, nullptr},  // 1894
    {nullptr, nullptr},  // 1895
    {nullptr, nullptr},  // 1896
    {nullptr, nullptr},  // 1897
    {nullptr, nullptr},  // 1898
    {nullptr, nullptr},  // 1899
    {nullptr, nullptr},  // 1900
    {nullptr, nullptr},  // 1901
    {nullptr, nullptr},  // 1902
    {nullptr, nullptr},  // 1903
    {nullptr, nullptr},  // 1904
    {nullptr, nullptr},  // 1905
    {nullptr, nullptr},  // 1906
    {nullptr, nullptr},  // 1907
    {nullptr, nullptr},  // 1908
    {nullptr, nullptr},  // 1909
    {nullptr, nullptr},  // 1910
    {nullptr, nullptr},  // 1911
    {nullptr, nullptr},  // 1912
    {nullptr, nullptr},  // 1913
    {nullptr, nullptr},  // 1914
    {nullptr, nullptr},  // 1915
    {nullptr, nullptr},  // 1916
    {nullptr, nullptr},  // 1917
    {nullptr, nullptr},  // 1918
    {nullptr, nullptr},  // 1919
    {nullptr, nullptr},  // 1920
    {nullptr, nullptr},  // 1921
    {nullptr, nullptr},  // 1922
    {nullptr, nullptr},  // 1923
    {nullptr, nullptr},  // 1924
    {nullptr, nullptr},  // 1925
    {nullptr, nullptr},  // 1926
    {nullptr, nullptr},  // 1927
    {nullptr, nullptr},  // 1928
    {nullptr, nullptr},  // 1929
    {nullptr, nullptr},  // 1930
    {nullptr, nullptr},  // 1931
    {nullptr, nullptr},  // 1932
    {nullptr, nullptr},  // 1933
    {nullptr, nullptr},  // 1934
    {nullptr, nullptr},  // 1935
    {nullptr, nullptr},  // 1936
    {nullptr, nullptr},  // 1937
    {nullptr, nullptr},  // 1938
    {nullptr, nullptr},  // 1939
    {nullptr, nullptr},  // 1940
    {nullptr, nullptr},  // 1941
    {nullptr, nullptr},  // 1942
    {nullptr, nullptr},  // 1943
    {nullptr, nullptr},  // 1944
    {nullptr, nullptr},  // 1945
    {nullptr, nullptr},  // 1946
    {nullptr, nullptr},  // 1947
    {nullptr, nullptr},  // 1948
    {nullptr, nullptr},  // 1949
    {nullptr, nullptr},  // 1950
    {nullptr, nullptr},  // 1951
    {nullptr, nullptr},  // 1952
    {nullptr, nullptr},  // 1953
    {nullptr, nullptr},  // 1954
    {nullptr, nullptr},  // 1955
    {nullptr, nullptr},  // 1956
    {nullptr, nullptr},  // 1957
    {nullptr, nullptr},  // 1958
    {nullptr, nullptr},  // 1959
    {nullptr, nullptr},  // 1960
    {nullptr, nullptr},  // 1961
    {nullptr, nullptr},  // 1962
    {nullptr, nullptr},  // 1963
    {nullptr, nullptr},  // 1964
    {nullptr, nullptr},  // 1965
    {nullptr, nullptr},  // 1966
    {nullptr, nullptr},  // 1967
    {nullptr, nullptr},  // 1968
    {nullptr, nullptr},  // 1969
    {nullptr, nullptr},  // 1970
    {nullptr, nullptr},  // 1971
    {nullptr, nullptr},  // 1972
    {nullptr, nullptr},  // 1973
    {nullptr, nullptr},  // 1974
    {nullptr, nullptr},  // 1975
    {nullptr, nullptr},  // 1976
    {nullptr, nullptr},  // 1977
    {nullptr, nullptr},  // 1978
    {nullptr, nullptr},  // 1979
    {nullptr, nullptr},  // 1980
    {nullptr, nullptr},  // 1981
    {nullptr, nullptr},  // 1982
    {nullptr, nullptr},  // 1983
    {nullptr, nullptr},  // 1984
    {nullptr, nullptr},  // 1985
    {nullptr, nullptr},  // 1986
    {nullptr, nullptr},  // 1987
    {nullptr, nullptr},  // 1988
    {nullptr, nullptr},  // 1989
    {nullptr, nullptr},  // 1990
    {nullptr, nullptr},  // 1991
    {nullptr, nullptr},  // 1992
    {nullptr, nullptr},  // 1993
    {nullptr, nullptr},  // 1994
    {nullptr, nullptr},  // 1995
    {nullptr, nullptr},  // 1996
    {nullptr, nullptr},  // 1997
    {nullptr, nullptr},  // 1998
    {nullptr, nullptr},  // 1999
};

}  // namespace texts::detail
