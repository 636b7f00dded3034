"use strict";
// The remote controls of the calibration, the correction-value measurement and the loudest-place
// search, shown only while the program offers them.
let rvRemoteKey = "";

function rvButtons(list) {
  const box = document.getElementById("remoteButtons");
  box.textContent = "";
  for (const [text, command] of list) {
    const b = document.createElement("button");
    b.type = "button";
    b.textContent = rvText(text);
    b.addEventListener("click", () => rvPost(command).catch(() => {}));
    box.appendChild(b);
  }
}

function rvRemote(status, extra) {
  const panel = document.getElementById("remote");
  const key = String(status);
  panel.hidden = ![1, 3, 4, 5].includes(status);
  document.getElementById("remoteStatus").textContent = status === 3 || status === 5 ? extra : "";
  if (key === rvRemoteKey) return;
  rvRemoteKey = key;
  const title = document.getElementById("remoteTitle");
  if (status === 3) {
    title.textContent = rvText("calibration");
    rvButtons([["cancel", "KALCANCEL"], ["repeat", "KALREPEAT"], ["next", "KALNEXT"]]);
  } else if (status === 5) {
    title.textContent = rvText("correction");
    rvButtons([["cancel", "KORCANCEL"], ["quieter", "KORVMINUS"], ["louder", "KORVPLUS"],
               ["noiseOn", "INOISEON"], ["noiseOff", "INOISEOFF"], ["repeat", "KORREPEAT"], ["next", "KORNEXT"]]);
  } else if (status === 1 || status === 4) {
    title.textContent = rvText("search");
    rvButtons([["noiseOn", "STARTPINK"], ["noiseOff", "STOPPINK"], ["peakReset", "PEAKRESET"]]);
  }
}
