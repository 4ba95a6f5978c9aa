#pragma once

// The sections of the script API page that say how to use a few classes, and that no binding can tell. Each example
// runs as it stands in a copy of the sample.

namespace qxapi {

inline constexpr const char* guides = R"page(
## Web-service requests

`CellService.WebRequest(tag, command, onReply, onFailure)` posts a signed request to the web service, with the
parameters that `CellService.AddParamer(key, value)` has added since the last request:

- `tag` is free text for the script itself. It never reaches the service: it goes to the log line of a failure, and
  to `QX.GameLoop.luaCellServiceCallBack` below.
- `command` is appended as it stands to the setting `webService.url`, so `"/v1/data/dailyseed"` posts to
  `<webService.url>/v1/data/dailyseed`. With the setting empty there is no service, and every request fails.
- `AddParamer` takes two texts. The first value given for a key stays; the request takes all of them, and the next one
  starts with none. The shell then adds `appId`, `gameId`, `unionId`, `siteId` and `version` (a key that the script
  gave keeps the script's value) and `sign`, and sends the envelope of
  [formats.md](formats.md#signed-web-service-requests).
- `onReply(text)` gets the reply's body as it came; the service answers JSON, which `require "rapidjson"` decodes.
  `onFailure(text)` gets the error, such as "404 Not Found" for a status that is not a success (the body of such a
  reply is not passed on), and the failure is logged as `CellService-->ERRORszCellType::TAG`.
- Either callback may be nil. Without `onReply`, the reply goes to `QX.GameLoop.luaCellServiceCallBack`, which a
  script sets with `:SetEntryFunction(function(text, tag) … end)`, and so does a failure, as
  `{"code":"0","msg":"ERROR"}`.
- Neither callback runs inside the call, and each reply goes to the callbacks of its own request, however many are
  under way. There is no time-out of the shell's own, and no second attempt.

`qxserve --reply COMMAND=TEXT` answers `/v1/data/COMMAND` with the text, and a command that it has no answer for with
404. It prints each request with the parameters that its envelope carried, and refuses one whose envelope or signature
is wrong with 403. A module script that asks for the day's seed:

```lua
-- Tovrel/ScriptLua/Seed.lua, which the hall starts with QX.GameTypesMgr.SwitchGame("Tovrel", {"Tovrel.Seed"})
local QX, Cell, rapidjson = Shell.QX.Framework, Shell.CellService, require "rapidjson"
local Seed = {}
function Seed.Start()
  local function Back(line) print(line) QX.GameTypesMgr.SwitchGame("Hall", {}) end
  Cell.AddParamer("day", os.date("!%Y-%m-%d"))
  Cell.WebRequest("daily seed", "/v1/data/dailyseed",
    function(reply) Back("seed: " .. rapidjson.decode(reply).seed) end,
    function(fault) Back("no seed: " .. fault) end)
end
return Seed
```

With `qxserve … --reply 'dailyseed={"seed":"20250101"}'` it prints "seed: 20250101", and qxserve the line
`POST /v1/data/dailyseed {"day":"…","appId":"100067","gameId":"635",…,"sign":"…"}`; without that reply, it prints
"no seed: 404 Not Found".

## Updating a module of one's own

The start-up updates only the hall and the main module. Any other module, such as a game's art and data, is updated
when a script asks a `QX.ModuleCheck`, a component that the script adds to an object of its own:

- `check:InitData(module)` comes first, and names the module.
- `check:ModuleExist()` says whether the module has an installed manifest.
- `check:CheckGame(f)` compares the installed manifest with the web's, in the release that the start-up's
  `gethotupdatefile` named (`<update server>635/<QX.GamePath.m_szOnLinefolder>/<module>/android.xml`). It calls `f(1)`
  when the web lists a file that the installed manifest lacks or gives another digest, and else `f(0)`: also when the
  web has no manifest, and when the web's `rescode` is below the installed one.
- `check:UpdateModule(f)` fetches the files that the last `CheckGame` found, all at once. After each file but the last,
  `f` gets the fraction of the files that is done; once the web manifest has been written over the installed one,
  `f(1)`.
- `check:DownLoadModule(f)` fetches every file whose installed copy is missing or damaged (a damaged one is deleted
  first), 15 at a time, and reports as `UpdateModule` does. With nothing missing it writes the manifest and calls
  `f(1)`.
- `check:StopAll()`: no further file starts and `f(1)` does not come; files under way are still written.

What it does not report, so that a script keeps a time-out of its own:

- A file is tried four times. Once one has failed that often, the download stops as after `StopAll`: no further call of
  `f`, and the installed manifest stays.
- `UpdateModule` with nothing to update (no `CheckGame` before it, or one that found nothing) logs
  "无更新文件 操作错误" and calls nothing. Neither does `CheckGame` for a module that is not installed, nor
  `DownLoadModule` when the web has no manifest, nor either of them for a manifest that cannot be read.

Files go by their names alone, from the web folder straight into the installed folder of the module, so its files lie
at the top of its `files/`. Each is written whole, once its digest is right, but a download that stops part way leaves
new files beside old ones, under the old manifest, until a later check fetches the rest: the start-up's promise of all
old or all new does not cover these modules.

With a module "Cards" beside the sample's two, with a file `files/art.txt`, and a release in which that file has
changed, served by `qxserve --release`:

```lua
-- Tovrel/ScriptLua/Refresh.lua, which the hall starts with QX.GameTypesMgr.SwitchGame("Tovrel", {"Tovrel.Refresh"})
local QX, Runtime = Shell.QX.Framework, Shell.Runtime
local Refresh = {}

function Refresh.Start()
  local check = Runtime.SceneObject("CardsCheck"):AddComponent(QX.ModuleCheck)
  local timeOut
  local function Finish(line)
    QX.TimeSys.Instance():DeleteTimeTask(timeOut)
    check.sceneObject:Destroy()
    local art <close> = io.open(QX.GamePath.GetPersistentAssetPath("Cards", true) .. "art.txt")
    print(line .. "; art: " .. (art and art:read("l") or "none"))
    QX.GameTypesMgr.SwitchGame("Hall", {})
  end
  -- Nothing tells of a file that used up its attempts: the script keeps its own time-out.
  timeOut = QX.TimeSys.Instance():AddTimeTask(function() Finish("no end in time") end,
    60, 1, QX.PETimeUnit.Second, false)

  check:InitData("Cards")
  if not check:ModuleExist() then return Finish("not installed") end
  check:CheckGame(function(changed)
    if changed == 0 then return Finish("up to date") end
    check:UpdateModule(function(done)
      print(("Cards: %.0f%%"):format(done * 100))
      if done == 1 then Finish("updated") end
    end)
  end)
end

return Refresh
```

The first time it prints "Cards: 100%" and "updated; art: " with the new text, and from then on "up to date".
)page";

}  // namespace qxapi
