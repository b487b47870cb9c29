// The payroll file's worker: figures the file with the library in a thread
// of its own, so that the page stays responsive, and reports its progress.
// The page starts it from a blob made of levycalcLibrary and this function
// (a file opened from disk may start no worker from a file), and hands it
// the compiled module.
function levycalcWorker(scope) {
  'use strict';
  let library = null;
  scope.onmessage = async (event) => {
    const {module, bytes, name, rules, options} = event.data;
    try {
      if (!library) library = await scope.Levycalc.load(module);
      const start = performance.now();
      const result = library.batch(new Uint8Array(bytes), name, rules, (rows, taken, total) => {
        scope.postMessage({progress: {rows, taken, total}});
      }, options);
      result.seconds = (performance.now() - start) / 1000;
      scope.postMessage({result});
    } catch (e) {
      scope.postMessage({failure: String((e && e.message) || e)});
    }
  };
}
