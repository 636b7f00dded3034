"use strict";
// Texts of the page in both languages; the browser's language chooses.
const rvLang = (navigator.language || "en").toLowerCase().startsWith("de") ? "de" : "en";
const rvTexts = {
  de: { offline: "Keine Verbindung zu Auralon", calibration: "Kalibrierung", correction: "Korrekturwert",
        search: "Lautester Ort", next: "Weiter", cancel: "Abbrechen", repeat: "Wiederholen",
        noiseOn: "Rauschen ein", noiseOff: "Rauschen aus", peakReset: "Spitze zurücksetzen",
        louder: "Lauter", quieter: "Leiser", layout: "Tag / Nacht" },
  en: { offline: "No connection to Auralon", calibration: "Calibration", correction: "Correction value",
        search: "Loudest place", next: "Next", cancel: "Cancel", repeat: "Repeat",
        noiseOn: "Noise on", noiseOff: "Noise off", peakReset: "Reset peak",
        louder: "Louder", quieter: "Quieter", layout: "Day / Night" },
};
function rvText(id) { return rvTexts[rvLang][id]; }
const rvPollMs = 250;
