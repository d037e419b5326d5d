import './index.css';
import { startPage } from './startup/startPage';

// The program's page talks only to the object the shell injected.
startPage(window.__VEXLO_IPC__, document.getElementById('root')!);
