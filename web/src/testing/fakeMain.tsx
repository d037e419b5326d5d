import '../index.css';
import { startPage } from '../startup/startPage';
import { createPageFakeIpc } from './fake/pageFake';

// The development server's and the browser tests' entry: the shell's object
// when a test injected one, else the in-memory native side.
startPage(window.__VEXLO_IPC__ ?? createPageFakeIpc(), document.getElementById('root')!);
