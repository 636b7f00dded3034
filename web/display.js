"use strict";
// Polls the status line and fetches only the displays whose value or caption changed.
const rvSeen = { wert: [], label: [], info: -1 };

function rvShowValue(i, text) {
  const d = document.getElementById("d" + i);
  const cut = text.indexOf(";");
  d.querySelector(".num").textContent = cut < 0 ? text : text.substring(0, cut);
  d.querySelector(".unit").textContent = cut < 0 ? "" : text.substring(cut + 1);
}

async function rvPoll() {
  try {
    const s = rvParseStatus(await rvPost("GETSTATUS"));
    if (s) {
      for (let i = 0; i < 4; ++i) {
        if (s.wert[i] !== rvSeen.wert[i]) { rvShowValue(i, await rvPost("GETWERT" + i)); rvSeen.wert[i] = s.wert[i]; }
        if (s.label[i] !== rvSeen.label[i]) {
          document.querySelector("#d" + i + " .label").textContent = await rvPost("GETLABEL" + i);
          rvSeen.label[i] = s.label[i];
        }
        document.getElementById("d" + i).className = "display" + (i < 2 ? " big" : "") + " s" + s.color[i];
      }
      if (s.info !== rvSeen.info) { document.getElementById("event").textContent = await rvPost("GETHEADER"); rvSeen.info = s.info; }
      rvRemote(s.status, s.extra);
      document.getElementById("connection").textContent = "";
    }
  } catch (e) {
    document.getElementById("connection").textContent = rvText("offline");
  }
  setTimeout(rvPoll, rvPollMs);
}

function rvSetLayout(night) {
  document.body.className = night ? "night" : "day";
  document.getElementById("logo").src = night ? "nightLogo.svg" : "dayLogo.svg";
  try { localStorage.setItem("rvNight", night ? "1" : "0"); } catch (e) { /* private mode */ }
}

window.addEventListener("DOMContentLoaded", () => {
  let night = false;
  try { night = localStorage.getItem("rvNight") === "1"; } catch (e) { /* private mode */ }
  const wanted = new URLSearchParams(location.search).get("layout");
  if (wanted) night = wanted === "night";
  rvSetLayout(night);
  const b = document.getElementById("layout");
  b.title = rvText("layout");
  b.addEventListener("click", () => rvSetLayout(document.body.className !== "night"));
  rvPoll();
});
