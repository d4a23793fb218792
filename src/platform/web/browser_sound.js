// Linked after emscripten's glue (--post-js): the game's sound through the browser's Web Audio,
// for browser_sound.cpp. A short clip is decoded once, by the browser, and each play of it is a
// buffer source; a long one (the music) streams through a media element. The page's thread does
// no work while a sound plays. One gain node per clip carries its volume.
//
// The audio context runs only while there is something to hear: it starts with the first touch
// or key (the browsers' autoplay rule), is suspended after kSilenceMs of silence and while the
// page is hidden, and the next sound resumes it (the sound starts, whole, once it runs).
Module.brindlemoorSound = (() => {
  const kStreamFrom = 64 * 1024;  // encoded bytes: a clip this large streams (a 40 s loop decoded is ~14 MB)
  const kSilenceMs = 500;
  const types = { ogg: "audio/ogg", wav: "audio/wav" };
  const log = (line) => console.log("sound: " + line);
  let context = null;
  const clips = new Map();  // name -> { path, type, stream, silent, gain, buffer, decoding, element, voice }
  const voices = new Map();  // voice -> { clip, node } or { clip, element }
  let hidden = document.hidden, asleep = false, sleepTimer = 0, started = 0;

  const sleepSoon = () => {
    clearTimeout(sleepTimer);
    if (voices.size === 0 && context) sleepTimer = setTimeout(sleep, kSilenceMs);
  };
  const sleep = () => {
    if (voices.size > 0 || !context) return;
    asleep = true;
    context.suspend();
  };
  const resumeElements = () => {
    for (const v of voices.values()) if (v.element && v.element.paused) v.element.play().catch(() => {});
  };
  // A touch or key lets a page's audio run: what was asked for before it starts now. The first
  // one runs the context even while it sleeps (some browsers let it run only in a touch's
  // event, once), so that a later sound may resume it from anywhere.
  let unlocked = false;
  const unlock = () => {
    if (!context || hidden || (asleep && unlocked)) return;
    if (asleep) {
      asleep = false;
      sleepSoon();
    }
    if (context.state === "running") unlocked = true;
    else context.resume().then(() => (unlocked = true), () => {});
    resumeElements();
  };
  for (const e of ["pointerdown", "pointerup", "touchend", "mousedown", "keydown", "click"]) addEventListener(e, unlock, true);

  const end = (voice, entry) => {
    if (voices.get(voice) !== entry) return;
    voices.delete(voice);
    sleepSoon();
  };
  // The browser's decoder, in its callback form (older Safari has no other); null when it fails.
  const decode = (clip) => {
    clip.decoding = new Promise((resolve) => {
      const failed = (e) => {
        log("cannot decode " + clip.path + " (" + (e && (e.message || e.name) || "unknown") + "), it plays silently");
        resolve(null);
      };
      try {
        const answer = context.decodeAudioData(FS.readFile(clip.path).buffer, resolve, failed);
        if (answer && answer.catch) answer.catch(() => {});  // reported through `failed`
      } catch (e) {
        failed(e);
      }
    }).then((buffer) => (clip.buffer = buffer));
    return clip.decoding;
  };
  const element = (clip) => {
    if (clip.element) return clip.element;
    const audio = new Audio();
    audio.preload = "auto";
    audio.addEventListener("error", () => log("cannot play " + clip.path + " (" + (audio.error ? audio.error.code : "?") + "), it plays silently"));
    audio.src = URL.createObjectURL(new Blob([FS.readFile(clip.path)], { type: clip.type }));
    context.createMediaElementSource(audio).connect(clip.gain);
    return (clip.element = audio);
  };
  const startBuffer = (voice, entry, loop) => {
    if (voices.get(voice) !== entry) return;  // stopped while it was being decoded
    if (!entry.clip.buffer) return end(voice, entry);
    const node = context.createBufferSource();
    node.buffer = entry.clip.buffer;
    node.loop = loop;
    node.connect(entry.clip.gain);
    node.onended = () => end(voice, entry);
    entry.node = node;
    node.start();
    ++started;
  };

  // The clips of a folder, by name (an OGG before a WAV of the same name); the short ones are
  // decoded now. False when the browser has no Web Audio.
  const open = (folder) => {
    const Context = globalThis.AudioContext || globalThis.webkitAudioContext;
    if (!Context) {
      log("this browser has no Web Audio, playing silently");
      return false;
    }
    context = new Context();
    // Safari before 18.4 decodes no Vorbis: silence, said once, rather than a failure a clip.
    const vorbis = new Audio().canPlayType('audio/ogg; codecs="vorbis"') !== "";
    if (!vorbis) log("this browser decodes no Ogg Vorbis, its clips play silently");
    let names = [];
    try {
      names = FS.readdir(folder);
    } catch (e) {
      log("no folder " + folder);
    }
    for (const ext of ["wav", "ogg"]) {
      for (const file of names.filter((n) => n.endsWith("." + ext))) {
        const path = folder + "/" + file, gain = context.createGain();
        gain.connect(context.destination);
        const silent = ext === "ogg" && !vorbis;
        const clip = { path: path, type: types[ext], stream: FS.stat(path).size >= kStreamFrom, silent: silent, gain: gain, voice: -1 };
        clips.set(file.slice(0, -ext.length - 1), clip);
      }
    }
    for (const clip of clips.values()) if (!clip.stream && !clip.silent) decode(clip);
    sleepSoon();
    return true;
  };
  const play = (voice, name, loop, volume) => {
    const clip = clips.get(name);
    if (!clip) return false;
    if (clip.silent) return true;
    clearTimeout(sleepTimer);
    if (asleep) {
      asleep = false;
      if (!hidden) context.resume().catch(() => {});
    }
    clip.gain.gain.value = volume;
    if (clip.stream) {  // one element a clip: a new play takes it over from the start
      const audio = element(clip);
      voices.delete(clip.voice);
      clip.voice = voice;
      const entry = { clip: clip, element: audio };
      voices.set(voice, entry);
      audio.loop = loop;
      audio.currentTime = 0;
      audio.onended = () => end(voice, entry);
      if (!hidden) audio.play().catch(() => {});  // refused before the first touch: started by it
      return true;
    }
    const entry = { clip: clip, node: null };
    voices.set(voice, entry);
    if (clip.buffer !== undefined) startBuffer(voice, entry, loop);
    else (clip.decoding || decode(clip)).then(() => startBuffer(voice, entry, loop));
    return true;
  };
  const stop = (voice) => {
    const entry = voices.get(voice);
    if (!entry) return;
    voices.delete(voice);
    if (entry.node) {
      entry.node.onended = null;
      entry.node.stop();
      entry.node.disconnect();
    }
    if (entry.element) {
      entry.element.pause();
      entry.clip.voice = -1;
    }
    sleepSoon();
  };
  const pageHidden = (now) => {
    hidden = now;
    if (!context) return;
    if (hidden) {
      context.suspend();
      for (const v of voices.values()) if (v.element) v.element.pause();
    } else if (!asleep) {
      context.resume().catch(() => {});
      resumeElements();
    }
  };
  return {
    open: open, play: play, stop: stop, pageHidden: pageHidden,
    playing: (voice) => voices.has(voice),
    // For the tests: what the page's audio is doing.
    state: () => ({ context: context ? context.state : "none", asleep: asleep, voices: voices.size, started: started }),
  };
})();
